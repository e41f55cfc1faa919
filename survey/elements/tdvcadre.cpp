/*
 * Generates a frameset page and then takes over the generation of the elements that follow it, up
 * to a TDVFinCadre. The refresh walk must run first: Actualise records the page number and the
 * file name from which GetHTML derives the addresses of the two frames. GetHTML2 then walks the
 * document itself, opens a page for the frameset and another after a page break, and hands back
 * the index where it stopped so that the caller resumes from there.
 */
#include "survey/elements/tdvcadre.h"

#include "base/format.h"
#include "platform/tclassregistry.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/routinesbalisespage.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"

#include <memory>

namespace {

const QString SCadre = QStringLiteral("Cadre");
const QString SFinCadre = QStringLiteral("Fin Cadre");
const QString SCadresNonPris =
    QStringLiteral("Cette page utilise des cadres, mais votre navigateur ne les prend pas en charge.");

// The elements that hand the per-theme counts on to their own pages.
bool RecoitQuestionsParTheme(const TObjetDV* e)
{
    return InheritsFrom(e, QStringLiteral("TDVQualiTheme")) ||
           InheritsFrom(e, QStringLiteral("TDVSommaire")) || InheritsFrom(e, QStringLiteral("TDVFrame")) ||
           InheritsFrom(e, QStringLiteral("TDVCadre"));
}

} // namespace

void TDVCadre::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(SCadre);
    FState = TChampsStringState::ssInvisible;
    Hauteur1 = 50;
    FIsLikeSautdepage = true;
    FLibelleATraduire = true;
}

QString TDVCadre::GetTypeObjet() const
{
    return SCadre;
}

void TDVCadre::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // The frameset counts as a page of its own: it takes the current number, and the elements
    // after it start on the next one.
    SetNoPage(IODV.PageEnCours());
    Fichier = IODV.Fichier();
    IODV.SetPageEnCours(IODV.PageEnCours() + 1);
}

void TDVCadre::SetQuestionsParTheme(const TList2Int& TLI_)
{
    TLI.Assign(TLI_);
}

void TDVCadre::GetHTML(TObject*, TStringList& TSL, bool)
{
    Fichier = ChangeFileExt(Fichier, QStringLiteral(".htm"));
    const QString nom = ExtractFileName(Fichier);
    // Relies on NoPage and Fichier as left by Actualise. With NoPage 3, the header frame loads the
    // file suffixed _4 and the main frame the one suffixed _5.
    const auto cadre = [&](int page) {
        return InsereAvantExtension(nom, Format(QStringLiteral("_%d"), {page}));
    };
    TSL.Add(Format(
        QStringLiteral("<frameset framespacing=\"0\" border=\"false\" rows=\"%d,*\" frameborder=\"0\">"),
        {Hauteur1}));
    TSL.Add(
        Format(QStringLiteral(
                   "  <frame name=\"en_tete\" scrolling=\"no\" noresize target=\"principal\" src=\"%s\">"),
               {cadre(NoPage() + 1)}));
    TSL.Add(Format(QStringLiteral("  <frame name=\"principal\" src=\"%s\">"), {cadre(NoPage() + 2)}));
    TSL.Add(QStringLiteral("  <noframes>"));
    TSL.Add(QStringLiteral("  <body>"));
    TSL.Add(Format(QStringLiteral("  <p>%s</p>"), {SCadresNonPris}));
    TSL.Add(QStringLiteral("  </body>"));
    TSL.Add(QStringLiteral("  </noframes>"));
    TSL.Add(QStringLiteral("</frameset>"));
}

int TDVCadre::GetHTML2(TObject*, TLDVPageHTML* PHtm, int, TList2Int* TLQParTheme, QList<TObject*>* LDV, bool,
                       int& Index)
{
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    if (!PHtm || !document)
        return Index;
    const auto nouvellePage = [&] {
        auto page = std::make_unique<TDVPageHTML>();
        // Page numbers start at 1 and list indexes at 0: with three pages present, the new one is
        // number 4 at index 3.
        page->NoPage = PHtm->Count() + 1;
        PHtm->Add(std::move(page));
        return PHtm->Count() - 1;
    };
    int courante = -1;
    int i = Index;
    const int dernier = document->Count() - 1;
    while (i < dernier) {
        TObjetDV* element = document->GetObjetDV(i);
        if (InheritsFrom(element, QStringLiteral("TDVFinCadre")))
            break;
        if (element == this) {
            courante = nouvellePage();
            TDVPageHTML* page = PHtm->GetItem(courante);
            // A frameset stands in place of the body in HTML, so the page must get neither a body
            // nor a form around it.
            page->Body = false;
            page->Form = false;
            GetHTML(this, page->CorpsHTML, false);
        } else if (element) {
            // The counts must be handed on before GetHTML2, which generates the pages of such an
            // element.
            if (RecoitQuestionsParTheme(element))
                element->SetQuestionsParTheme(TLI);
            element->SetTLDVPageHTML(PHtm, courante);
            // An element may consume several entries, as a container does; it returns the last
            // index it handled and the increment below moves past it.
            i = element->GetHTML2(this, PHtm, courante, TLQParTheme, LDV, false, i);
            if (InheritsFrom(element, QStringLiteral("TDVSautDePage")))
                courante = nouvellePage();
        }
        ++i;
    }
    // Reached with the index on the end marker, whose output goes to the page that is current at
    // that point.
    if (i < dernier && courante >= 0)
        document->GetObjetDV(i)->GetHTML(this, PHtm->GetItem(courante)->CorpsHTML, false);
    Index = i;
    return Index;
}

// ---- end marker ----------------------------------------------------------------------------------

void TDVFinCadre::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(SFinCadre);
    FState = TChampsStringState::ssInvisible;
}

QString TDVFinCadre::GetTypeObjet() const
{
    return SFinCadre;
}
