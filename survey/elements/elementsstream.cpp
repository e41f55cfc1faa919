/*
 * Reads and writes the fields of page elements and gathers the texts and files they refer to. The
 * readers check that a byte remains before each field and report the outcome, so a record that
 * ends early loads what it has and leaves the later fields alone. The file helpers add to the
 * caller's list and skip what it already holds.
 */
#include "survey/elements/elementsstream.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/fontfunctions.h"
#include "base/tobjlangue.h"
#include "platform/tfont.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/idocumentdv.h"

bool LecteurChamps::Bool(bool& Valeur)
{
    if (!Reste())
        return false;
    Valeur = StreamReadBool(FFlx);
    return true;
}

bool LecteurChamps::Int(qint32& Valeur)
{
    if (!Reste())
        return false;
    Valeur = StreamReadInt32(FFlx);
    return true;
}

bool LecteurChamps::Double(double& Valeur)
{
    if (!Reste())
        return false;
    Valeur = StreamReadDouble(FFlx);
    return true;
}

bool LecteurChamps::Ansi(QString& Valeur)
{
    if (!Reste())
        return false;
    StreamReadAnsiStr(FFlx, Valeur);
    return true;
}

bool LecteurChamps::Large(QString& Valeur)
{
    if (!Reste())
        return false;
    StreamReadWideStr(FFlx, Valeur);
    return true;
}

bool LecteurChamps::Police(TFont& Valeur)
{
    QString texte;
    if (!Ansi(texte))
        return false;
    // Reached only when a text was read, so a missing field leaves the caller's font untouched.
    TexteVersPolice(Valeur, texte);
    return true;
}

bool LecteurChamps::ListeAnsi(TStringList& Liste)
{
    if (!Reste())
        return false;
    // A count of 5 in a block holding three lines adds three and still answers true; a zero or
    // negative count adds none. Lines already in Liste stay.
    const qint32 n = StreamReadInt32(FFlx);
    // Each line takes at least its count: the block bounds the loop.
    for (qint32 k = 0; k < n && Reste(); ++k) {
        QString ligne;
        StreamReadAnsiStr(FFlx, ligne);
        Liste.Add(ligne);
    }
    return true;
}

void EcritListeAnsi(TStream& Flx, const TStringList& Liste)
{
    StreamWriteInt32(Flx, Liste.Count());
    for (int i = 0; i < Liste.Count(); ++i)
        StreamWriteAnsiStr(Flx, Liste[i]);
}

bool LitCadreAction(TStream& Stream, TMemoryStream& Bloc)
{
    if (Stream.AtEnd())
        return false;
    ReadSubBlockMaybeCut(Stream, Bloc);
    Bloc.SetPosition(0);
    return Bloc.Size() > 0;
}

QString TexteTraduit(const IDocumentDV* Document, const QString& Texte, const TObjLangue& Traductions)
{
    // The stored text is returned when one of these conditions fails, a null document included, or
    // when the active language has no entry.
    if (Document && Document->Traduire() && Traductions.Count() > 0 &&
        Document->LangueActive() != Document->LangueReference()) {
        const int i = Traductions.IndexOfLangueExt(Document->LangueActive());
        if (i >= 0 && i < Traductions.Count())
            return Traductions.GetChaine(i);
    }
    return Texte;
}

void AjouteFichierAttache(TStringList& Liste, const QString& Fichier)
{
    if (!Fichier.isEmpty() && FileExists(Fichier) && Liste.IndexOf(Fichier) < 0)
        Liste.Add(Fichier);
}

bool AjouteFichiersModele(TStringList& Liste, const QString& Modele, bool GardeModele)
{
    // Filled apart from Liste, so a template that cannot be read leaves the caller's list
    // unchanged.
    TStringList references;
    if (!ListeFichiersModeleHTML(Modele, references))
        return false;
    for (int i = 0; i < references.Count(); ++i) {
        const QString& fichier = references[i];
        // The template may be listed under another spelling of its path. Comparing resolved paths
        // catches that, where the names alone would let it through despite GardeModele being
        // false.
        const bool modele = fichier.compare(Modele, Qt::CaseInsensitive) == 0 ||
                            ResolveExistingPath(fichier) == ResolveExistingPath(Modele);
        if (!GardeModele && modele)
            continue;
        if (Liste.IndexOf(fichier) < 0)
            Liste.Add(fichier);
    }
    return true;
}

void CopieSansEcraser(TCopiesRessources& Copies, const QString& Dossier, const QString& Source,
                      QString& Stocke)
{
    if (Source.isEmpty() || !FileExists(Source))
        return;
    if (Copies.CopieDans(Source, Dossier, false))
        Stocke = Source;
}

QString NomChampElement(const QString& Type, const QString& Texte)
{
    QString texte = Texte;
    texte.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // Both values go in through a single arg call, so a %1 typed in the text is kept and not
    // replaced. A lone LF also stays, since only CR LF pairs became blanks.
    return QStringLiteral("%1 : %2").arg(Type, texte);
}
