/*
 * Writes the pages around a repeated sub-questionnaire. The block's start finishes the page it is
 * handed with a navigation bar and hidden fields, then appends a new page that lists the records;
 * the block's end only completes the page it is given. Page numbers tie them together: the list
 * page bears the start's own number, the page before it is one less, and the list's way out is one
 * more than the end's. The start retargets its buttons on copies of its bars, after each copy has
 * been prepared and before it is written out.
 */
#include "survey/elements/tdvsousquestionnairev2.h"

#include "base/tlist2int.h"
#include "base/ttagparserhtml.h"
#include "base/webtext.h"
#include "platform/tfont.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tboutondvs.h"
#include "survey/document/tdvanalysemodelehtml.h"
#include "survey/document/tlboutondvs.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/barrespage.h"
#include "survey/elements/tdvfinsousquestionnairev2.h"
#include "survey/model/dvstextes.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tlstquest.h"
#include "survey/scripts/blocssousquestionnaire.h"
#include "survey/scripts/squelettepage.h"

namespace {

// The first button of that action given another action and target page.
void SousQuestChangeAction(TLBoutonDVS& barre, TTActBarreNavig avant, TTActBarreNavig apres, qint32 allerA)
{
    // A bar without that button is left as it is, so callers need not check which buttons the bar
    // holds.
    const int i = barre.IndexOfAction(avant);
    if (i < 0)
        return;
    barre.Items(i)->SetAction(apres);
    // A negative target keeps the button's present one; the change to tbnPrecedent passes -1
    // because it names no page.
    if (allerA >= 0)
        barre.Items(i)->SetAllerA(allerA);
}

// The fixed fields of a block page; the list page and the end write SBMT
// before DECLNG.
void SousQuestChampsFixes(TStringList& lignes, int noPage)
{
    const char* const champs[][2] = {
        {"QDISABLED", "0"}, {"SUBOK", "0"}, {"CHANGEPWD", "0"}, {"QUESTREMP", ""}, {"ENQPARAM", ""},
        {"LANGUE", ""},     {"SBMT", ""},   {"DECLNG", "0"},    {"PARAM", "0"},    {"GOTOPAGE", "0"}};
    for (const auto& c : champs)
        lignes.Add(ChampCache(QLatin1String(c[0]), QLatin1String(c[1])));
    // Both fields carry the same number, so a caller passes just one page.
    lignes.Add(ChampCache(QStringLiteral("PAGENO"), QString::number(noPage)));
    lignes.Add(ChampCache(QStringLiteral("NUMPAGE"), QString::number(noPage)));
}

// Builds one control of the records' table: the marker, then a picture or the caption as HTML.
// With imageApres a closing bracket comes between marker and picture, so [MODINDIV] with an
// existing edit.png gives [MODINDIV]> followed by the image; the caption form never adds that
// bracket.
QString SousQuestControle(const QString& jeton, bool imageApres, const QString& image, const QString& caption)
{
    // The picture is used just when its file exists on disk; otherwise the caption takes its
    // place. The page gets the bare file name, so the picture has to be found beside the page.
    if (FileExists(image))
        return jeton + (imageApres ? QStringLiteral(">") : QString()) +
               QStringLiteral("<img src=\"%1\" border=\"0\">").arg(ExtractFileName(image));
    return jeton + TexteVersHTML(caption, false, false);
}

} // namespace

void TDVSousQuestionnaireV2::GenCorpsPageListe(TStringList& Lignes)
{
    // Null when the owner is not a TLDVNode; the preview test and the document-wide lookup below
    // both allow for that.
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    const bool apercuWeb = document && document->ModDravenhol() == TTypeModUtilisation::tmuApercuWeb;
    // The preview makes the label clickable with the element's index, while the normal page gets a
    // marker for the server. With NoVulQuestion() at 4 and an absolute index of 12, the marker
    // reads SUMMARYSUB(5) with idxdvs 12.
    if (apercuWeb)
        Lignes.Add(QStringLiteral("<span style=\"cursor:pointer\" onclick=\"document.location='Click(%1)'\">")
                       .arg(AbsoluteIndex()));
    else
        Lignes.Add(
            QStringLiteral("<#SUMMARYSUB(%1) idxdvs=\"%2\">").arg(NoVulQuestion() + 1).arg(AbsoluteIndex()));
    const QString libelle = Libelle();
    // An empty label writes neither the table nor the line break after it.
    if (!libelle.isEmpty()) {
        Lignes.Add(QStringLiteral("<TABLE WIDTH=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"));
        Lignes.Add(QStringLiteral("<TR>"));
        Lignes.Add(QStringLiteral("<TD>"));
        Lignes.Add(QStringLiteral("<TABLE border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"));
        Lignes.Add(QStringLiteral("<TR>"));
        const QString texte = TexteVersHTML(libelle, false, false);
        // Without a font the converted text goes out unformatted.
        Lignes.Add(QStringLiteral("<TD>") + (Font ? FormatTextePoliceHTML(*Font, texte) : texte) +
                   QStringLiteral("</TD>"));
        Lignes.Add(QStringLiteral("</TR>"));
        Lignes.Add(QStringLiteral("</TABLE>"));
        Lignes.Add(QStringLiteral("</TD>"));
        Lignes.Add(QStringLiteral("</TR>"));
        Lignes.Add(QStringLiteral("</TABLE>"));
        Lignes.Add(QStringLiteral("<br>"));
    }
    // Closes the preview's span, so it must keep the same condition as its opening. The template
    // or table that follows stays outside the clickable part.
    if (apercuWeb)
        Lignes.Add(QStringLiteral("</span>"));
    const QString modele = FichierModele();
    TTagParserHTML parser;
    // A template that is switched off is not even opened, and one that fails to load falls through
    // to the table built below.
    if (UseFichierModele && parser.LoadFromFile(ResolveExistingPath(modele), true)) {
        // The second read has to come before the BODY positions are looked up, since they index
        // the tags of the last read.
        if (!parser.IsUTF8()) {
            parser.IsUTF8Decodage = true;
            parser.Relit();
        }
        LocaliseRessourcesHTML(parser, modele, nullptr, ExtractFilePath(modele));
        // Just the tags between BODY and its end are copied. With BODY at 3 and /BODY at 9, tags 4
        // to 8 are taken. A missing BODY becomes -1 so that the loop starts at 0, and a missing
        // end becomes the tag count, so a bare fragment is copied whole.
        int debut = parser.IndexOfName(QStringLiteral("BODY"));
        int fin = parser.IndexOfName(QStringLiteral("/BODY"));
        if (debut < 0)
            debut = -1;
        if (fin < 0)
            fin = parser.Count();
        QString texte;
        for (int i = debut + 1; i < fin; ++i)
            texte += parser.GetTag(i)->Text();
        // An existing template replaces the table even when its body is
        // empty.
        if (!texte.trimmed().isEmpty())
            Lignes.Add(texte);
        return;
    }
    // Questions inside the block number from 1 again, so a listed number is
    // looked up among the block's own questions before the whole document.
    TList2Int questionsBloc;
    // Each pair holds the absolute index first and the question number second, which is why the
    // search below compares GetEntier2 and keeps GetEntier1.
    GetListQuest(questionsBloc);
    QStringList titres;
    QStringList valeurs;
    for (int i = 0; i < FListeAfficheQuest->Count(); ++i) {
        const qint32 no = FListeAfficheQuest->Items(i)->NoQuest;
        int idx = -1;
        // The idx test in the loop condition stops at the first question with that number.
        for (int k = 0; k < questionsBloc.Count() && idx < 0; ++k)
            if (questionsBloc.GetEntier2(k) == no)
                idx = questionsBloc.GetEntier1(k);
        if (idx < 0 && document)
            idx = document->IndexOfQuest(no);
        if (idx >= 0) {
            titres.append(TexteVersHTML(document->GetObjetDV(idx)->Libelle(), false, false));
            valeurs.append(QStringLiteral("[]"));
        } else {
            // An unknown number still adds an empty cell to both lists, which keeps the later
            // titles above their values.
            titres.append(QString());
            valeurs.append(QString());
        }
    }
    // Each control has a column of its own, so that deleting never takes the
    // place of modifying.
    if (UseAjouter) {
        // The controls have no heading, but the titles row needs a cell for each of them to stay
        // as long as the values row.
        titres.append(QStringLiteral("&nbsp;"));
        valeurs.append(SousQuestControle(QStringLiteral("<NEWINDIV>"), false, ImageAjouter, CaptionAjouter));
    }
    if (UseModifier) {
        titres.append(QStringLiteral("&nbsp;"));
        valeurs.append(SousQuestControle(QStringLiteral("[MODINDIV]"), true, ImageModifier, CaptionModifier));
    }
    if (UseSupprimer) {
        titres.append(QStringLiteral("&nbsp;"));
        valeurs.append(
            SousQuestControle(QStringLiteral("[DELINDIV]"), false, ImageSupprimer, CaptionSupprimer));
    }
    Lignes.Add(QStringLiteral("<TABLE cellpadding=\"1\" cellspacing=\"2\">"));
    // One row of titles, then one row of values; the two lists grow together above, so the columns
    // line up.
    for (const QStringList* rangee : {&titres, &valeurs}) {
        Lignes.Add(QStringLiteral("<TR>"));
        for (const QString& c : *rangee)
            Lignes.Add(QStringLiteral("<TD>") + c + QStringLiteral("</TD>"));
        Lignes.Add(QStringLiteral("</TR>"));
    }
    Lignes.Add(QStringLiteral("</TABLE>"));
}

// Ends the page at IdxPHtm and adds the list page behind it. Index comes back unchanged, so a
// caller that steps on by one goes to the element right after the start, and the block's contents
// are generated by that caller.
int TDVSousQuestionnaireV2::GetHTML2(TObject*, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                                     bool, int& Index)
{
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    if (!document || !PHtm || IdxPHtm < 0 || IdxPHtm >= PHtm->Count())
        return Index;
    SetTLDVPageHTML(PHtm, IdxPHtm);
    // The list page takes the number p, so everything written to the page being ended uses p - 1.
    const int p = NoPage();
    TDVPageHTML& avant = *PHtm->GetItem(IdxPHtm);

    int debPrec = -1;
    int finPrec = -1;
    // Both ends of the previous block are needed. Suppose its list is page 3 and its end page 5:
    // if this list is page 7, page 6 is the only one between them and its back button goes to page
    // 3. If this list is page 8, the button becomes a plain tbnPrecedent.
    const bool prec =
        GetIndexDebutSousQuestionnairePrec(this, debPrec) && GetIndexFinSousQuestionnairePrec(this, finPrec);
    avant.CorpsHTML.Add(QStringLiteral("<BR>"));
    PrepareBarrePage(*FLstBoutonDVSPagePrec, *PHtm, document, p - 1,
                     document->OptionDoc().ListPageLiaison().GetIsPageObligatoire(p - 1));
    // The action changes go to this copy rather than to the element's own bar, which is prepared
    // but not retargeted.
    TLBoutonDVS barrePrec(FLstBoutonDVSPagePrec->Owner());
    barrePrec.Assign(*FLstBoutonDVSPagePrec);
    PrepareBarrePage(barrePrec, *PHtm, document, p - 1,
                     document->OptionDoc().ListPageLiaison().GetIsPageObligatoire(p - 1));
    // The page before this block comes straight after the previous block's
    // last page: going back from it returns to that block's list.
    if (prec && p - 1 == document->GetObjetDV(finPrec)->NoPage() + 1)
        SousQuestChangeAction(barrePrec, TTActBarreNavig::tabPrecedent, TTActBarreNavig::tbnAllerA_A,
                              document->GetObjetDV(debPrec)->NoPage());
    else
        SousQuestChangeAction(barrePrec, TTActBarreNavig::tabPrecedent, TTActBarreNavig::tbnPrecedent, -1);
    EcritBarrePage(barrePrec, avant.CorpsHTML, avant, document);
    GenChampsCachesSautPage(p - 1, avant.TSLHiddenName);

    if (TDVAnalyseModeleHTML* analyse = document->AnalyseModeleHTML())
        analyse->ReinitModele();
    auto nouvelle = std::make_unique<TDVPageHTML>();
    nouvelle->NoPage = p;
    // The reference is taken before the move and stays good: the page set takes over ownership,
    // but the page object itself does not move.
    TDVPageHTML& liste = *nouvelle;
    PHtm->Add(std::move(nouvelle));
    // A summary repeated on every page heads the list page too.
    if (TObjetDV* sommaire = PHtm->Sommaire; sommaire &&
                                             InheritsFrom(sommaire, QStringLiteral("TDVSommaireDVS")) &&
                                             sommaire->IsRepeterSurPages()) {
        // The page number is set before the summary generates itself, and its output goes to the
        // last page of the set, so the list page must already have been added. The index is passed
        // through a local variable, which shields the caller's Index from changes.
        sommaire->SetPageEnCoursGeneration(p);
        int j = sommaire->AbsoluteIndex();
        sommaire->GetHTML2(this, PHtm, PHtm->Count() - 1, nullptr, nullptr, false, j);
    }

    GenCorpsPageListe(liste.CorpsHTML);

    liste.CorpsHTML.Add(QStringLiteral("<BR>"));
    // The list page is always prepared with false here, whereas the page before it asks the
    // document's page options.
    PrepareBarrePage(*FLstBoutonDVSPageAct, *PHtm, document, p, false);
    TLBoutonDVS barreAct(FLstBoutonDVSPageAct->Owner());
    barreAct.Assign(*FLstBoutonDVSPageAct);
    PrepareBarrePage(barreAct, *PHtm, document, p, false);
    int fin = -1;
    // With the block's end on page 9, the next button and SSQUESTPG both lead to page 10. When no
    // end is found, the button keeps its action and SSQUESTPG is -1.
    const bool finTrouvee = GetIndexFinSousQuestionnaire(this, fin);
    if (finTrouvee)
        SousQuestChangeAction(barreAct, TTActBarreNavig::tabSuivant, TTActBarreNavig::tbnAllerA,
                              document->GetObjetDV(fin)->NoPage() + 1);
    EcritBarrePage(barreAct, liste.CorpsHTML, liste, document);

    liste.TSLHiddenName.Add(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"SSQUESTPG\" VALUE=\"%1\">")
                                .arg(finTrouvee ? document->GetObjetDV(fin)->NoPage() + 1 : -1));
    liste.TSLHiddenName.Add(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"SSQTO\" VALUE=\"\">"));
    liste.TSLHiddenName.Add(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"NEWINDIV\" VALUE=\"\">"));
    SousQuestChampsFixes(liste.TSLHiddenName, p);
    return Index;
}

// Completes the block's last page without adding one. Unlike the start it carries on without a
// document, in which case the page counts as not mandatory.
int TDVFinSousQuestionnaireV2::GetHTML2(TObject*, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*,
                                        QList<TObject*>*, bool, int& Index)
{
    if (!PHtm || IdxPHtm < 0 || IdxPHtm >= PHtm->Count())
        return Index;
    SetTLDVPageHTML(PHtm, IdxPHtm);
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    TDVPageHTML& page = *PHtm->GetItem(IdxPHtm);
    page.CorpsHTML.Add(QStringLiteral("<BR>"));
    PrepareBarrePage(*FLstBoutonDVS, *PHtm, document, NoPage(),
                     document && document->OptionDoc().ListPageLiaison().GetIsPageObligatoire(NoPage()));
    EcritBarrePage(*FLstBoutonDVS, page.CorpsHTML, page, document);
    // The container is the block's start, whose page number is that of the records' list, so
    // SSQUEST names the list this page belongs to. Without a container the field is left out.
    if (const TObjetDV* debut = GetContainer())
        page.TSLHiddenName.Add(ChampCache(QStringLiteral("SSQUEST"), QString::number(debut->NoPage())));
    SousQuestChampsFixes(page.TSLHiddenName, NoPage());
    return Index;
}
