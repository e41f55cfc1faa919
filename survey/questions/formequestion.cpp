/*
 * Gathers stateless helpers for question elements and a thin reader over a stream it only refers
 * to. Single files reach the attached list through AjouteFichierQuestion, which drops blanks and
 * repeats. The reader moves forward only, so its calls must follow the order in which the fields
 * were written; once the record ends, the remaining calls leave their variables alone.
 */
#include "survey/questions/formequestion.h"

#include "base/fileoperations.h"
#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "base/tlfieldmps.h"
#include "base/tlobjlangue.h"
#include "base/ttag.h"
#include "platform/strtoint.h"
#include "platform/tstream.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/elementsstream.h"
#include "survey/model/dvstextes.h"
#include "survey/model/ecrituregeneration.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tcstmobjetdv.h"
#include "survey/model/tobjetdv.h"
#include "survey/questions/ressourcesquestions.h"
#include "survey/scripts/stylespage.h"

#include <QFileInfo>

bool CopieChampsQuestion(TSetTypeCopie TypeCopie)
{
    // The whole set is compared, not one flag: notes alone (0x08) gives false, but notes with
    // attributes (0x0A) gives true, as does an empty set.
    return TypeCopie != TSetTypeCopie(TTypeCopie::tcAttrNotes) &&
           TypeCopie != TSetTypeCopie(TTypeCopie::tcAllTags);
}

QString LigneTypeQuestion(const TCstmObjetDV& Element, const QString& Genre)
{
    return QStringLiteral(" Q%1 - %2 : %3").arg(Element.NoVulQuestion()).arg(SQuestionType, Genre);
}

bool AttributEntierQuestion(const TTag& Tag, const QString& Nom, qint32& Valeur)
{
    // A missing or non-integer text returns before Valeur is touched, so a default set by the
    // caller survives.
    const QString texte = Tag.GetValeur(Nom);
    if (texte.isEmpty() || !EstEntier(texte))
        return false;
    return TryStrToInt(texte, Valeur);
}

void AjouteFichierQuestion(TStringList& TSL, const QString& Fichier)
{
    if (TrimCtl(Fichier).isEmpty())
        return;
    // "Model.htm" and "model.HTM" count as one file; the spelling added first stays.
    for (int i = 0; i < TSL.Count(); ++i)
        if (TSL[i].compare(Fichier, Qt::CaseInsensitive) == 0)
            return;
    TSL.Add(Fichier);
}

void AjouteFichiersModeleQuestion(const QString& Modele, const IDocumentDV* Document, bool AllFiles,
                                  bool IsRecupFichierInterne, TStringList& TSL)
{
    if (!AllFiles) {
        if (!Modele.isEmpty() && FileExists(Modele))
            AjouteFichierQuestion(TSL, Modele);
        return;
    }
    if (Modele.isEmpty() || !AjouteFichiersModele(TSL, Modele, IsRecupFichierInterne))
        return;
    // The working lists of the document get changed, hence the const_cast; a null document, or one
    // that is not a TLDVNode, skips this step.
    if (auto* document = dynamic_cast<TLDVNode*>(const_cast<IDocumentDV*>(Document))) {
        GetScriptsFichierHTML(Modele, document->TmpJvsFile());
        GetFeuillesStyleFichierHTML(Modele, document->TmpCSSFile());
    }
}

void CopieFichierDansDossier(const QString& Source, const QString& Dossier)
{
    if (!FileExists(Source) || Dossier.isEmpty())
        return;
    const QString cible = IncludeTrailingPathDelimiter(Dossier) + ExtractFileName(Source);
    // Canonical paths see through links and relative parts. A target that does not exist yet gives
    // an empty path, which differs from the source's, so the copy goes ahead.
    if (QFileInfo(ResolveExistingPath(Source)).canonicalFilePath() ==
        QFileInfo(ResolveExistingPath(cible)).canonicalFilePath())
        return;
    CopieFichierGenere(Source, cible);
}

qint32 IndexReference(const TObjetDV* Ref, qint32& Idx)
{
    Idx = Ref ? Ref->AbsoluteIndex() : -1;
    return Idx;
}

void AjouteTraductionQuestion(TLObjLangue& Liste, IDocumentDV* Document, TObjLangue& Set,
                              const QString& Texte)
{
    if (Document)
        Document->CheckTraduction(Set, Texte);
    Liste.Add(&Set);
}

void AjouteChampsDuTexte(const QString& Champs, TLFieldMPS& ToFields, bool Ident)
{
    TStringList noms;
    ListeParametresArobase(noms, Champs);
    for (int i = 0; i < noms.Count(); ++i)
        ToFields.Add(noms[i], QString(), Ident);
}

bool TLecteurChampsQuestion::Reste() const
{
    return !FFlx.AtEnd();
}

// The result tells a stored 0 from a record that has ended, which the byte alone could not; Octet
// relies on it.
bool TLecteurChampsQuestion::LitOctet(quint8& b)
{
    if (!Reste())
        return false;
    b = StreamReadByte(FFlx);
    return true;
}

void TLecteurChampsQuestion::Bool(bool& v)
{
    if (Reste())
        v = StreamReadBool(FFlx);
}

void TLecteurChampsQuestion::Int32(qint32& v)
{
    if (Reste())
        v = StreamReadInt32(FFlx);
}

// The text readers differ in the stored form they expect. Each must match the writer's, or the
// fields after it would be read from the wrong place.
void TLecteurChampsQuestion::Ansi(QString& v)
{
    if (Reste())
        StreamReadAnsiStr(FFlx, v);
}

void TLecteurChampsQuestion::Utf8(QString& v)
{
    if (Reste())
        StreamReadUtf8Str(FFlx, v);
}

void TLecteurChampsQuestion::Unicode(QString& v)
{
    if (Reste())
        StreamReadUnicodeStr(FFlx, v);
}

void TLecteurChampsQuestion::Wide(QString& v)
{
    if (Reste())
        StreamReadWideStr(FFlx, v);
}
