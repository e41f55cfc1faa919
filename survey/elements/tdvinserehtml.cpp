/*
 * Inserts the body of an HTML file into a generated page. The stored path, FFichier, is resolved
 * through the document by Fichier(), and reading, attaching and copying work on that resolved
 * form. For a page, GetHTML2 first gathers the file's scripts and styles into the page, then has
 * GetHTML add what stands between the BODY tags to the page's body. SetFichier changes the path,
 * the label and the field name together.
 */
#include "survey/elements/tdvinserehtml.h"

#include "base/fileoperations.h"
#include "base/streamio.h"
#include "base/tagsearches.h"
#include "base/ttag.h"
#include "base/ttagparserhtml.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/ressourcescontenus.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/scripts/stylespage.h"

void TDVInsereHTML::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FFichier.clear();
    LeTexte(SFichierHTML + QStringLiteral(" : ") + Fld);
}

QString TDVInsereHTML::GetTypeObjet() const
{
    return SFichierHTML;
}

QString TDVInsereHTML::Fichier() const
{
    return GetCheminFichierDocument(DocumentDV(), FFichier);
}

void TDVInsereHTML::SetFichier(const QString& Value)
{
    FFichier = Value;
    LeTexte(QStringLiteral("%1 : %2").arg(GetTypeObjet(), Value));
    // Taken from FTexte after LeTexte has run, so the field name follows the new label and not the
    // previous one.
    FFieldName = FTexte;
}

void TDVInsereHTML::setFieldInfo()
{
    FieldInfo = SFichierHTML + QStringLiteral(" : ") + Fichier();
}

void TDVInsereHTML::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    StreamWriteAnsiStr(Flx, FFichier);
}

void TDVInsereHTML::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    // Read after the base class's part, in the order SaveStream writes them; a field added to one
    // must go at the same place in the other.
    LecteurChamps(Flx).Ansi(FFichier);
    LeTexte(SFichierHTML + QStringLiteral(" : ") + FFichier);
}

void TDVInsereHTML::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    const IDocumentDV* document = DocumentDV();
    if (!document || document->Traduire())
        return;
    // The stored path gives way to the resolved one only if that file exists, so a path that leads
    // nowhere is kept as it was entered. Nothing changes without a document or while Traduire() is
    // true.
    const QString resolu = Fichier();
    if (resolu != FFichier && FileExists(resolu))
        SetFichier(resolu);
}

void TDVInsereHTML::GetHTML(TObject*, TStringList& TSL, bool)
{
    const QString fichier = Fichier();
    const IDocumentDV* document = DocumentDV();
    TTagParserHTML parser;
    if (!ChargeFichierHTMLLocalise(parser, fichier,
                                   document ? ExtractFilePath(document->Fichier()) : QString()))
        return;
    // Without its BODY tags the file's first and last items stand for them.
    int debut = ChercheNomTag(QStringLiteral("BODY"), parser, 0, -1, true);
    if (debut < 0)
        debut = 0;
    // The search starts after the opening tag. With BODY at item 4 and /BODY at item 9, items 5 to
    // 8 are copied; an empty parser gives fin = -1 and the loop doesn't run.
    int fin = ChercheNomTag(QStringLiteral("/BODY"), parser, debut + 1, -1, true);
    if (fin < 0)
        fin = parser.Count() - 1;
    for (int i = debut + 1; i < fin; ++i)
        TSL.Add(parser.GetTag(i)->Text());
}

int TDVInsereHTML::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                            bool InTableau, int& Index)
{
    TDVPageHTML* page = PageContenu(PHtm, IdxPHtm);
    if (!page)
        return Index;
    const QString fichier = Fichier();
    // The page read once for its scripts and its styles.
    if (TTagParserHTML lu; lu.LoadFromFile(fichier, true)) {
        // This parser serves only the scripts and styles. GetHTML loads the file again through the
        // localising loader, and is called even if this load fails.
        GetScriptsBalises(lu, page->FichierJvsInt);
        FusionneBalisesStyle(lu, page->StyleCSSInt());
    }
    GetHTML(Sender, page->CorpsHTML, InTableau);
    return Index;
}

void TDVInsereHTML::GetFichierAttached(TStringList& TSL)
{
    TObjetDV::GetFichierAttached(TSL);
    const QString fichier = Fichier();
    if (!AllFiles()) {
        AjouteFichierAttache(TSL, fichier);
        return;
    }
    // The cast gives null both for no document and for one of another class, and the scripts and
    // style sheets are then not collected. The file itself still goes to AjouteFichiersModele.
    if (auto* document = dynamic_cast<TLDVNode*>(DocumentDV()); document && FileExists(fichier)) {
        GetScriptsFichierHTML(fichier, document->TmpJvsFile());
        GetFeuillesStyleFichierHTML(fichier, document->TmpCSSFile());
    }
    AjouteFichiersModele(TSL, fichier, IsRecupFichierInterne());
}

int TDVInsereHTML::ChangeLangueReference(qint32 LangueID)
{
    const int resultat = TObjetDV::ChangeLangueReference(LangueID);
    FFichier = GetCheminFichierLangueActive(DocumentDV(), FFichier);
    return resultat;
}

void TDVInsereHTML::SetPropertiesFromXMLTag(T_TagParser& Tp, int Index)
{
    TObjetDV::SetPropertiesFromXMLTag(Tp, Index);
    SetFichier(Tp.GetTag(Index)->GetValeur(QStringLiteral("src")));
}

void TDVInsereHTML::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVInsereHTML*>(&Source);
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    // The source's path is resolved through its own document first, so a copy placed in another
    // document starts from the file the source was using.
    SetFichier(s->Fichier());
}
