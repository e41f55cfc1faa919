/*
 * Holds a redirection address with its name=value parameters, keeps their question references up
 * to date, and builds the final address. In the stream, the three texts form one framed record,
 * with the parameters joined into a single text by CRLF. The "Entire" pair wraps that same record
 * in a further length, so a reader can take it out whole before decoding it.
 */
#include "survey/elements/tparamenquete.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "survey/model/majreferences.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"

namespace {
QString LignesJointesCRLF(const TStringList& Lignes)
{
    QStringList lignes;
    for (int i = 0; i < Lignes.Count(); ++i)
        lignes.append(Lignes[i]);
    return lignes.join(QStringLiteral("\r\n"));
}

void LignesDepuisTexte(const QString& Texte, TStringList& Lignes)
{
    Lignes.Clear();
    // Splitting an empty text would give one empty line, so an empty list would come back with one
    // entry.
    if (Texte.isEmpty())
        return;
    for (const QString& ligne : Texte.split(QStringLiteral("\r\n")))
        Lignes.Add(ligne);
}
} // namespace

void TParamEnquete::Clear()
{
    AdresseEnquete.clear();
    ListeParam.Clear();
    FichierDVS.clear();
    Version = 0;
}

void TParamEnquete::Assign(const TParamEnquete& Source)
{
    if (&Source == this)
        return;
    Clear();
    ListeParam.Assign(Source.ListeParam);
    AdresseEnquete = Source.AdresseEnquete;
    FichierDVS = Source.FichierDVS;
}

void TParamEnquete::Actualise(const TInfoObjetDV& IODV)
{
    // Changes that do not renumber questions leave the texts untouched.
    if (!RenumeroteQuestions(IODV))
        return;
    const QString prefixes = QStringLiteral("QVS#\u00A4");
    AdresseEnquete = MajReferencesCrochets(AdresseEnquete, IODV, prefixes);
    for (int i = 0; i < ListeParam.Count(); ++i) {
        const QString nom = ListeParam.Names(i);
        // Only lines with an equals sign are rebuilt; rewriting the others as name, sign and value
        // would add a sign they never had. The name itself is not searched for references.
        if (ListeParam[i].contains(u'='))
            ListeParam.Put(i,
                           nom + u'=' + MajReferencesCrochets(ListeParam.ValueFromIndex(i), IODV, prefixes));
    }
}

QString TParamEnquete::Parametres() const
{
    if (ListeParam.Count() == 0)
        return AdresseEnquete;
    QStringList paires;
    for (int i = 0; i < ListeParam.Count(); ++i) {
        QString valeur = ListeParam.ValueFromIndex(i);
        // Only a leading # triggers the brackets, so a value already written "[#3]" is not wrapped
        // twice.
        if (valeur.startsWith(u'#'))
            valeur = u'[' + valeur + u']';
        paires.append(ListeParam.Names(i) + u'=' + valeur);
    }
    // An address that already has a query is extended, not given a second question mark:
    // "page?x=1" with the line "id=#3" gives "page?x=1&id=[#3]".
    const QChar liant = AdresseEnquete.contains(u'?') ? u'&' : u'?';
    return AdresseEnquete + liant + paires.join(u'&');
}

void TParamEnquete::SaveToStream(TStream& Flx) const
{
    TMemoryStream bloc;
    StreamWriteAnsiStr(bloc, AdresseEnquete);
    StreamWriteAnsiStr(bloc, LignesJointesCRLF(ListeParam));
    StreamWriteAnsiStr(bloc, FichierDVS);
    WriteObjectFrame(Flx, Version, bloc);
}

void TParamEnquete::LoadFromStream(TStream& Flx)
{
    Clear();
    qint32 version = 0;
    TMemoryStream bloc;
    if (!ReadObjectFrame(Flx, version, bloc))
        return;
    bloc.SetPosition(0);
    // Each text is read only if bytes remain, so a shorter record leaves the later fields as Clear
    // set them.
    if (!bloc.AtEnd())
        StreamReadAnsiStr(bloc, AdresseEnquete);
    if (!bloc.AtEnd()) {
        QString lignes;
        StreamReadAnsiStr(bloc, lignes);
        LignesDepuisTexte(lignes, ListeParam);
    }
    if (!bloc.AtEnd())
        StreamReadAnsiStr(bloc, FichierDVS);
}

void TParamEnquete::SaveEntireStream(TStream& Flx) const
{
    TMemoryStream record;
    SaveToStream(record);
    WriteSubBlock(Flx, record);
}

void TParamEnquete::LoadEntireStream(TStream& Flx)
{
    // At the end of the stream nothing is read and the current values stay, whereas LoadFromStream
    // begins by clearing them.
    if (Flx.AtEnd())
        return;
    TMemoryStream record;
    ReadSubBlockMaybeCut(Flx, record);
    record.SetPosition(0);
    if (!record.AtEnd())
        LoadFromStream(record);
}
