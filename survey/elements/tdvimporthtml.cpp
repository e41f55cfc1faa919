/*
 * Turns the form fields of an HTML page into document elements and later writes that page back in
 * their place. Importation parses the file, inserts the questions after this element, closes them
 * with a TDVFinImportHTML marker and keeps the page text in HTMLStocker. On output GetHTML2 writes
 * the kept page once and moves the index on to the marker, so the questions between are not
 * written separately. The two classes meet in the shared structure record: the import element
 * announces itself there during Actualise, and the marker, which must come later, takes that entry
 * and clears it.
 */
#include "survey/elements/tdvimporthtml.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/streamio.h"
#include "base/tagsearches.h"
#include "base/textfunctions.h"
#include "base/ttag.h"
#include "base/ttagparserhtml.h"
#include "platform/tclassregistry.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/scriptsbalises.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjinfostructuredv.h"
#include "survey/scripts/importformulairehtml.h"
#include "survey/scripts/stylespage.h"

namespace {

const QString SImportHTML = QStringLiteral("Fichier HTML");
const QString SFinImportHTML = QStringLiteral("Fin du fichier HTML");

// Sets the flag for as long as the import runs, whatever happens.
struct TImportEnCours
{
    bool& Drapeau;
    explicit TImportEnCours(bool& d) : Drapeau(d) { Drapeau = true; }
    ~TImportEnCours() { Drapeau = false; }
};

} // namespace

void TDVImportHTML::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(GetTypeObjet());
    HTMLStocker.clear();
    FFichierModele.clear();
    StockerFichier = true;
    FIsContainer = false;
}

QString TDVImportHTML::GetTypeObjet() const
{
    return SImportHTML;
}

void TDVImportHTML::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    StreamWriteBool(Flx, StockerFichier);
    StreamWriteAnsiStr(Flx, HTMLStocker);
    StreamWriteAnsiStr(Flx, FFichierModele);
}

void TDVImportHTML::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    // Each end-of-data test lets a shorter block stop early, leaving the remaining fields with the
    // values they had.
    if (Flx.AtEnd())
        return;
    StockerFichier = StreamReadBool(Flx);
    if (Flx.AtEnd())
        return;
    StreamReadAnsiStr(Flx, HTMLStocker);
    if (Flx.AtEnd())
        return;
    StreamReadAnsiStr(Flx, FFichierModele);
}

void TDVImportHTML::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    IODV.ObjInfoStructureDV().SetImportHTML(this);
}

void TDVImportHTML::Importation(const QString& Fichier)
{
    FFichierModele = Fichier;
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    if (!document)
        return;
    TTagParserHTML page;
    if (!page.LoadFromFile(Fichier, true))
        return;
    TImportEnCours enCours(FImportEnCours);
    int position = document->GetNextObjetDV(this);
    // When no next position is reported but exactly one element follows, that element is used:
    // with 5 elements and this one at 3, the position becomes 4.
    if (position < 0 && document->IndexOfDVObjet(this) == document->Count() - 2)
        position = document->Count() - 1;
    auto fin = ClassesObjetsDV().Create(QStringLiteral("TDVFinImportHTML"), document, QString());
    if (position < 0) {
        ImporteChampsFormulaireHTML(document, page, nullptr, false);
        if (fin)
            document->AddObjetDV(std::move(fin));
    } else {
        TObjetDV* suivant = document->GetObjetDV(position);
        ImporteChampsFormulaireHTML(document, page, suivant, false);
        if (fin) {
            // The imported questions push the following element down, so its place is looked up
            // again: if it was at 4 and three went in before it, the marker goes in at 7.
            const int ici = document->IndexOfDVObjet(suivant);
            document->Insert(ici, std::move(fin), ici);
        }
    }
    // Taken after the import so that any change made to the parsed tags is kept too.
    HTMLStocker = page.Text();
}

QString TDVImportHTML::MiseAjourQuestionnaire()
{
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    if (!document)
        return HTMLStocker;
    // Works on a fresh parse of the kept text and returns the updated copy; HTMLStocker itself is
    // not touched, so repeated output starts from the same text.
    TTagParserHTML page;
    page.LoadFromString(HTMLStocker);
    ImporteChampsFormulaireHTML(document, page, this, true);
    return page.Text();
}

void TDVImportHTML::GetHTML(TObject*, TStringList& TSL, bool)
{
    TTagParserHTML page;
    page.LoadFromString(MiseAjourQuestionnaire());
    int debut = -1;
    int fin = -1;
    // A page without a BODY block writes nothing.
    if (!ChercheBlocTag(QStringLiteral("BODY"), page, debut, fin, 0, -1))
        return;
    // The page's content ends up in a table cell of the survey page, where a BODY tag cannot
    // stand, so its background parameters move to the table.
    const TTag* body = page.GetTag(debut);
    QString table = QStringLiteral("<TABLE");
    for (const char* nom : {"BACKGROUND", "BGCOLOR"}) {
        const int p = body->IndexOfName(QLatin1String(nom));
        if (p >= 0)
            table += QLatin1Char(' ') + body->GetParam(p);
    }
    TSL.Add(table + QLatin1Char('>'));
    TSL.Add(QStringLiteral("<TR><TD>"));
    // The designer's own form would nest inside the page's form: its tags go.
    QString contenu;
    // The bounds leave out the BODY tags themselves: with the opening at 10 and the closing at 50,
    // items 11 to 49 are gone through.
    for (int i = debut + 1; i < fin; ++i) {
        const TTag* item = page.GetTag(i);
        if (SameText(item->Name(), QStringLiteral("FORM")) || SameText(item->Name(), QStringLiteral("/FORM")))
            continue;
        contenu += item->Text();
    }
    TSL.Add(contenu);
    TSL.Add(QStringLiteral("</TD></TR></TABLE>"));
    TSL.Add(QStringLiteral("<BR>"));
}

int TDVImportHTML::GetHTML2(TObject*, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*, bool,
                            int& Index)
{
    SetTLDVPageHTML(PHtm, IdxPHtm);
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    TDVPageHTML* page = PHtm && IdxPHtm >= 0 && IdxPHtm < PHtm->Count() ? PHtm->GetItem(IdxPHtm) : nullptr;
    if (!page || !document)
        return Index;
    // The kept page read once for its styles and its style sheets.
    if (TTagParserHTML modele; modele.LoadFromFile(FFichierModele, true)) {
        // Styles are read from the model file on disk, not from the kept text, so when that file
        // cannot be loaded only this step is skipped.
        FusionneBalisesStyle(modele, page->StyleCSSInt());
        TStringList feuilles;
        GetFeuillesStyleBalises(modele, feuilles);
        for (int k = 0; k < feuilles.Count(); ++k)
            if (document->StyleCssExt().IndexOf(feuilles[k]) < 0)
                document->StyleCssExt().Add(feuilles[k]);
    }
    // The elements of the region stand for the page's fields: the kept page
    // is written in their place.
    int i = Index;
    const int dernier = document->Count() - 1;
    // With this element at 3 and the marker at 8, the page is written at 3, 4 to 7 are passed over
    // and Index returns as 8. The bound on the last element ends the walk when no marker is found.
    while (i < dernier && !InheritsFrom(document->GetObjetDV(i), QStringLiteral("TDVFinImportHTML"))) {
        if (document->GetObjetDV(i) == this)
            GetHTML(this, page->CorpsHTML, false);
        ++i;
    }
    Index = i;
    return Index;
}

void TDVImportHTML::GetFichierAttached(TStringList& TSL)
{
    TObjetDV::GetFichierAttached(TSL);
    if (!AllFiles() || HTMLStocker.isEmpty())
        return;
    TTagParserHTML page;
    page.LoadFromString(HTMLStocker);
    // The files the kept text refers to, found from the model's folder: the
    // model itself may have changed since it was imported.
    TStringList fichiers;
    ListeRessourcesHTML(page, fichiers, ExtractFilePath(FFichierModele));
    GetScriptsBalises(page, fichiers);
    GetFeuillesStyleBalises(page, fichiers);
    for (int k = 0; k < fichiers.Count(); ++k)
        if (TSL.IndexOf(fichiers[k]) < 0)
            TSL.Add(fichiers[k]);
}

void TDVImportHTML::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDV::CopierFichierAttache(Path, Copies);
    if (!AllFiles() || HTMLStocker.isEmpty())
        return;
    TTagParserHTML page;
    page.LoadFromString(HTMLStocker);
    page.SetFichier(FFichierModele);
    TStringList fichiers;
    // LocaliseRessourcesHTML works on the parsed page and lists the files; the text stored below
    // therefore carries whatever it changed in the references.
    LocaliseRessourcesHTML(page, FFichierModele, &fichiers, ExtractFilePath(FFichierModele));
    for (int k = 0; k < fichiers.Count(); ++k)
        if (FileExists(fichiers[k]))
            Copies.CopieDans(fichiers[k], Path, true);
    HTMLStocker = page.Text();
}

// ---- end marker ----------------------------------------------------------------------------------

void TDVFinImportHTML::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(GetTypeObjet());
    FState = TChampsStringState::ssInvisible;
}

QString TDVFinImportHTML::GetTypeObjet() const
{
    return SFinImportHTML;
}

TObjetDV* TDVFinImportHTML::GetContainer() const
{
    return FObjInfoStructure ? FObjInfoStructure->ImportHTML() : nullptr;
}

void TDVFinImportHTML::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // The open import learns where it ends, then the entry is cleared so that a later marker is
    // not tied to a region already closed.
    if (TObjetDV* import = IODV.ObjInfoStructureDV().ImportHTML()) {
        import->GetObjInfoStructure()->SetFinContainer(this);
        import->GetObjInfoStructure()->SetFinContainerVirtuel(false);
    }
    IODV.ObjInfoStructureDV().SetImportHTML(nullptr);
}
