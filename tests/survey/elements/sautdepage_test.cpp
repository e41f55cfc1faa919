// The page break: its block written by hand, older blocks, page numbers and
// their renumbering, its title, its activity in the paper and execution
// modes and its XML attributes.
#include "base/t_tagparser.h"
#include "documentelements.h"
#include "support/golden.h"
#include "support/renumerotationessai.h"
#include "survey/document/tboutondvs.h"
#include "survey/document/tdvpagequestcalcul.h"
#include "survey/document/tlboutondvs.h"
#include "survey/elements/tdvsautdepage.h"
#include "survey/elements/tdvscondsautdepage.h"
#include "survey/model/blocsobjetdv.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tlistactioncompagnon.h"
#include "survey/model/tobjetdvbase.h"

using enum TTActBarreNavig;

namespace {

// Checks the page break from its saved bytes up to its behavior in a document. Blocks are compared
// with bytes assembled by hand, except for nested records, which their own classes write through
// the three helpers below; current blocks must come back unchanged and older ones must be
// converted according to the document's version. The other tests cover what depends on the
// surroundings: page numbers given by position, targets that move when pages or questions are
// added or removed, and activity that depends on the mode. Several use a loose page break and call
// its update methods directly, without editing a document.
class SautDePage : public ::testing::Test
{
protected:
    void SetUp() override { RegisterElementsPage(); }
};

// Bytes of a bar as InitV0 leaves it. Taking them from the bar's own writer keeps the tests of the
// page break independent of the layout of that record.
QByteArray EcritBarreNeuve()
{
    TLBoutonDVS barre;
    barre.InitV0();
    TMemoryStream flux;
    barre.SaveToStream(flux);
    return flux.Data();
}

// Used both in the block of a new page break and at the end of the older blocks, where the
// companion actions follow the bar.
QByteArray EcritActionsNeuves()
{
    auto actions = New<TListActionCompagnon>();
    TMemoryStream flux;
    actions->SaveToStream(flux);
    return flux.Data();
}

// Bytes of a recalculation record nobody has changed, the state a new page break is expected to
// hold.
QByteArray EcritRecalculNeuf()
{
    auto calcul = New<TDVPageQuestCalcul>();
    TMemoryStream flux;
    calcul->SaveToStream(flux);
    return flux.Data();
}

} // namespace

TEST_F(SautDePage, ANewPageBreakWritesItsDefaults)
{
    // Created without a document: the defaults must not depend on one.
    auto saut = CreateObjetDV<TDVSautDePage>(nullptr);
    const QByteArray attendu = Octets()
                                   .hex("14000000 01000000 00000000 01000000 04000000 00000000 FFFFFFFF")
                                   .hex("00000000 00000000 00000000 00000000")
                                   .hex("00 00000000 00 00 00000000")
                                   .brut(EcritBarreNeuve())
                                   .brut(EcritActionsNeuves())
                                   .hex("00000000 00 00 64000000 00000000")
                                   .brut(EcritRecalculNeuf())
                                   .hex("01 00000000 01")
                                   .d;
    EXPECT_TRUE(BytesEqual(attendu, BlocPropre(*saut)));
    EXPECT_EQ(saut->Texte(), QStringLiteral("Saut de page"));
    // Other code can ask this question without knowing the class; a page break must answer yes.
    EXPECT_TRUE(saut->GetIsLikeSautdepage());
    // The button settings are the bar's.
    EXPECT_TRUE(saut->BtnPrecedent());
    EXPECT_TRUE(saut->BtnSuivant());
    EXPECT_FALSE(saut->BtnRecalcul());
    EXPECT_FALSE(saut->BtnEffacer());
    EXPECT_EQ(saut->CaptionEffacer(), QStringLiteral("Annuler"));
    // The change is made through the page break and read back on the bar, which shows that the two
    // share one setting and not two copies.
    saut->SetCaptionNext(QStringLiteral("Continuer"));
    saut->SetBtnRecalcul(true);
    const TLBoutonDVS& barre = saut->LstBoutonDVS();
    EXPECT_EQ(barre.GetCaptionAction(tabSuivant), QStringLiteral("Continuer"));
    EXPECT_TRUE(barre.GetVisibleAction(tabRecalculer));
}

TEST_F(SautDePage, EveryFieldComesBackAndTheTextIsTheTypeName)
{
    TLDVNode doc;
    // Nearly every setting is moved away from its default, since a field that was not saved would
    // otherwise come back right by chance.
    auto saut = CreateObjetDV<TDVSautDePage>(&doc);
    TDVSCondSautDePageItems* groupe = saut->Conditions().Add();
    TDVSCondSautDePageItem* condition = groupe->Add();
    condition->NumSource = 4;
    condition->TypeQuestion = TTypeQuestSautDePage::tqQualitative;
    condition->Reponses.Add(QStringLiteral("2"));
    groupe->AlaPage = 9;
    groupe->SetIsAlaPage(true);
    saut->DfltPage = 6;
    // Halves and quarters are exact in binary, so the dates can be compared for equality after the
    // round trip.
    saut->DateDeb = 45000.5;
    saut->DateFin = 45100.25;
    saut->UseDateValidite = true;
    saut->Title = QStringLiteral("Identité");
    saut->UseErrJvs = true;
    saut->UseFichierHTML = true;
    saut->FichierHTML = QStringLiteral("page.htm");
    saut->LstBoutonDVS().Add(tbnAllerA, QStringLiteral("Fin"));
    saut->ActionsCompagnon().UseActions = true;
    saut->QuestionSauvePage = 12;
    saut->UseQuestionSauvePage = true;
    saut->UseAffichageAleatoire = true;
    saut->TauxAffichageAleatoire = 40;
    saut->ConditionPourRotation = QStringLiteral("Q3=1");
    saut->CalculQuestPage().IsDefault = false;
    saut->UseProgressBar = false;
    saut->TexteProgressBar = QStringLiteral("Avancement");
    saut->UseStatusBar = false;
    // This text is meant to be lost: the reader sets the name of the type back, as the first check
    // after loading shows.
    saut->LeTexte(QStringLiteral("autre texte"));

    const QByteArray ecrit = Enregistrement(*saut);
    TMemoryStream flux(ecrit);
    // The object is built from the record itself, so the cast that follows also checks that the
    // right class was recognized.
    auto relu = TObjetDV::CreateODVFromStream(&doc, flux);
    auto* s = dynamic_cast<TDVSautDePage*>(relu.get());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Texte(), QStringLiteral("Saut de page"));
    EXPECT_EQ(s->Conditions().Count(), 1);
    EXPECT_EQ(s->DfltPage, 6);
    EXPECT_EQ(s->DateFin, 45100.25);
    EXPECT_EQ(s->Title, QStringLiteral("Identité"));
    // Five buttons of a new bar and the one added above.
    EXPECT_EQ(s->LstBoutonDVS().Count(), 6);
    EXPECT_TRUE(s->ActionsCompagnon().UseActions);
    EXPECT_EQ(s->QuestionSauvePage, 12);
    EXPECT_EQ(s->TauxAffichageAleatoire, 40);
    EXPECT_EQ(s->ConditionPourRotation, QStringLiteral("Q3=1"));
    EXPECT_FALSE(s->CalculQuestPage().IsDefault);
    EXPECT_EQ(s->TexteProgressBar, QStringLiteral("Avancement"));
    EXPECT_FALSE(s->UseStatusBar);
    // Written again, the record is the same apart from the text the reader
    // set back.
    saut->LeTexte(QStringLiteral("Saut de page"));
    EXPECT_TRUE(BytesEqual(Enregistrement(*saut), Enregistrement(*s)));
}

TEST_F(SautDePage, OlderBlocks)
{
    TLDVNode doc;
    // Fields 12 to 18 of a page without validity period, title or file.
    const QByteArray dates =
        Octets().dbl(0).dbl(0).b(false).ansi(QString()).b(false).b(false).ansi(QString()).d;
    // A bar record of version 0 without button: the buttons already there
    // stay.
    const QByteArray barreV0 = Octets().i32(8).i32(0).i32(0).d;
    const QByteArray suite = barreV0 + EcritActionsNeuves();

    // 2.36: separate button fields, the conditions record, four caption
    // translations handed to the bar.
    {
        // The version decides which layout the reader expects, so it is set on the document before
        // the page break reads its block.
        doc.SetVersion(2.36);
        auto saut = CreateObjetDV<TDVSautDePage>(&doc);
        // The conditions are prepared in a separate object and saved by it, then placed whole in
        // the middle of the older block.
        TDVSCondSautDePage conditions;
        TDVSCondSautDePageItem* c = conditions.Add()->Add();
        c->NumSource = 3;
        c->TypeQuestion = TTypeQuestSautDePage::tqQualitative;
        c->Reponses.Add(QStringLiteral("1"));
        conditions.Items(0)->AlaPage = 5;
        conditions.Items(0)->SetIsAlaPage(true);
        TMemoryStream enregistrees;
        conditions.SaveToStream(enregistrees);
        // The order of the fields matters and is not uniform: captions give the previous button
        // before the next one, while the translations give next, previous, cancel and recalculate.
        // The integer after the cancel caption is the default page, 7.
        const QByteArray bloc = Octets()
                                    .b(false)
                                    .b(true)
                                    .ansi(QStringLiteral("Retour"))
                                    .ansi(QStringLiteral("Continuer"))
                                    .brut(enregistrees.Data())
                                    .b(true)
                                    .ansi(QStringLiteral("Effacer"))
                                    .i32(7)
                                    .b(true)
                                    .ansi(QStringLiteral("Calculer"))
                                    .brut(dates)
                                    .brut(Traduction(LcidAnglais, QStringLiteral("Next")).d)
                                    .brut(Traduction(LcidAnglais, QStringLiteral("Back")).d)
                                    .brut(Traduction(LcidAnglais, QStringLiteral("Clear")).d)
                                    .brut(Traduction(LcidAnglais, QStringLiteral("Compute")).d)
                                    .brut(suite)
                                    .d;
        Relit(*saut, AvecBlocPropre(*saut, bloc));
        // The separate flags and captions of the old block must now be found on the buttons of the
        // bar.
        EXPECT_FALSE(saut->BtnPrecedent());
        EXPECT_EQ(saut->CaptionPrior(), QStringLiteral("Retour"));
        EXPECT_EQ(saut->CaptionNext(), QStringLiteral("Continuer"));
        EXPECT_TRUE(saut->BtnEffacer());
        EXPECT_EQ(saut->CaptionEffacer(), QStringLiteral("Effacer"));
        EXPECT_TRUE(saut->BtnRecalcul());
        EXPECT_EQ(saut->CaptionRecalcul(), QStringLiteral("Calculer"));
        EXPECT_EQ(saut->DfltPage, 7);
        // Question 3 with answer 1 leads to page 5, anything else to the default page 7, both
        // taken from the old block.
        EXPECT_EQ(saut->Conditions().GetStringConditions(),
                  QStringLiteral("Si Q3 R1 Alors Page No 5 \r\nsinon\r\nAller à la page 7"));
        const TLBoutonDVS& barre = saut->LstBoutonDVS();
        // First translation of the button that carries the action, or an empty text if it has
        // none. The action must exist in the bar, since the index found is used without a check.
        const auto traduction = [&barre](TTActBarreNavig action) {
            const TObjLangue& t = barre.Items(barre.IndexOfAction(action))->Traduction();
            return t.Count() > 0 ? t.GetChaine(0) : QString();
        };
        EXPECT_EQ(traduction(tabSuivant), QStringLiteral("Next"));
        EXPECT_EQ(traduction(tabPrecedent), QStringLiteral("Back"));
        EXPECT_EQ(traduction(tabAnnuler), QStringLiteral("Clear"));
        EXPECT_EQ(traduction(tabRecalculer), QStringLiteral("Compute"));
    }

    // 2.28 keeps its conditions as bare lines; 2.15 also its page number.
    for (const double version : {2.28, 2.15}) {
        SCOPED_TRACE(version);
        doc.SetVersion(version);
        auto saut = CreateObjetDV<TDVSautDePage>(&doc);
        Octets bloc;
        bloc.b(true).b(true);
        // The page number stands between the two button flags and the captions, so reading it or
        // not shifts all that follows.
        if (version < 2.16)
            bloc.i32(4);
        bloc.ansi(QStringLiteral("Précédent")).ansi(QStringLiteral("Suivant"));
        // Two condition lines. In the first, 12 is the question, 5 the page to go to, ">=" the
        // comparison and 18 the value, which gives "Si Q12 >= 18 Alors Page No 5". The second
        // stops after the question.
        bloc.i32(2).ansi(QStringLiteral("3;12;5;>=;18")).ansi(QStringLiteral("3;12"));
        bloc.b(false).ansi(QStringLiteral("Annuler")).i32(-1).b(false).ansi(QStringLiteral("Recalculer"));
        bloc.brut(dates);
        for (int k = 0; k < 4; ++k)
            bloc.brut(TraductionVide().d);
        bloc.brut(suite);
        if (version < 2.16) {
            // The base block of that time: question number, box width and
            // unit, line breaks; no child, no data file.
            const Octets base =
                Octets().i32(0).i32(-1).b(true).i32(1).i32(0).b(false).ansi(QString()).i32(-1);
            // Here one length covers the base fields and the fields of the page break together, so
            // the record is assembled by hand instead of through AvecBlocPropre.
            Relit(*saut, Octets().i32(base.d.size() + bloc.d.size()).brut(base.d).brut(bloc.d).d);
        } else {
            Relit(*saut, AvecBlocPropre(*saut, bloc.d));
        }
        EXPECT_EQ(saut->Conditions().Count(), 1); // the line missing fields is dropped
        EXPECT_EQ(saut->Conditions().Items(0)->GetStringCondition(),
                  QStringLiteral("Si Q12 >= 18 Alors Page No 5"));
        // The number comes from the 2.15 block; 2.28 does not store it, and a break that is in no
        // document stays at 0.
        EXPECT_EQ(saut->NoPage(), version < 2.16 ? 4 : 0);
    }
}

TEST_F(SautDePage, PagesAreNumberedAndTheDefaultPageFollows)
{
    TLDVNode doc;
    // The breaks fall at indexes 1 and 4. A page is made of what stands between the previous break
    // and its own, the break itself left out.
    ConstruitPage(doc, "Q P Q Q P Q");
    auto* premier = ElementA<TDVSautDePage>(doc, 1);
    auto* second = ElementA<TDVSautDePage>(doc, 4);
    EXPECT_EQ(premier->NoPage(), 1);
    EXPECT_EQ(second->NoPage(), 2);
    EXPECT_EQ(premier->GetListeElementsPage(), QList<TObjetDV*>{doc.GetObjetDV(0)});
    EXPECT_EQ(second->GetListeElementsPage(), (QList<TObjetDV*>{doc.GetObjetDV(2), doc.GetObjetDV(3)}));
    // The question after the last break makes a third page, although no break closes it.
    EXPECT_EQ(doc.GetPageCount(), 3);

    struct Cas
    {
        qint32 noPage;
        qint32 dflt;
        qint32 attendu;
    };
    // Without a default page (-1) the next one is taken, so page 3 leads to 4. A break not yet
    // numbered has no next page and gives -1. A default page that is set, here 7, wins.
    for (const Cas& c : {Cas{3, -1, 4}, Cas{0, -1, -1}, Cas{3, 7, 7}}) {
        auto saut = CreateObjetDV<TDVSautDePage>(nullptr);
        saut->SetNoPage(c.noPage);
        saut->DfltPage = c.dflt;
        EXPECT_EQ(saut->GetDfltPage(), c.attendu) << c.noPage << " " << c.dflt;
    }

    auto titre = CreateObjetDV<TDVSautDePage>(nullptr);
    titre->SetNoPage(2);
    // The number alone serves as title until one is given; after that it follows the title in
    // parentheses, so that two pages of the same title can be told apart.
    EXPECT_EQ(titre->GetTitle(), QStringLiteral("Page No 2"));
    titre->Title = QStringLiteral("Identité");
    EXPECT_EQ(titre->GetTitle(), QStringLiteral("Identité (2)"));
    EXPECT_EQ(titre->GetInformations()[0], QStringLiteral("Identité (2)"));
}

TEST_F(SautDePage, PagesAreRenumbered)
{
    TLDVNode doc;
    auto saut = CreateObjetDV<TDVSautDePage>(&doc);
    saut->DfltPage = 7;
    // Adds a group of conditions leading to the given page. The group belongs to the page break;
    // the pointer serves to read its target after each change.
    const auto groupe = [&saut](qint32 page) {
        TDVSCondSautDePageItems* g = saut->Conditions().Add();
        g->AlaPage = page;
        g->SetIsAlaPage(true);
        return g;
    };
    TDVSCondSautDePageItems* six = groupe(6);
    TDVSCondSautDePageItems* cinq = groupe(5);
    TBoutonDVS* aller =
        saut->LstBoutonDVS().Items(saut->LstBoutonDVS().Add(tbnAllerA, QStringLiteral("Aller")));
    aller->SetAllerA(6);

    TInfoObjetDV ajout(&doc);
    ajout.SetTypeModif(TTMajQuestionnaire::ttmAddPage);
    ajout.SetModifPage(5);
    // Page 5 is added, so targets beyond 5 move up by one: the default page from 7 to 8, the group
    // and the button from 6 to 7. The group leading to page 5 itself does not move.
    saut->VerifCondition(ajout);
    EXPECT_EQ(saut->DfltPage, 8);
    EXPECT_EQ(six->AlaPage, 7);
    EXPECT_EQ(cinq->AlaPage, 5);
    EXPECT_EQ(aller->AllerA(), 7);

    TInfoObjetDV suppression(&doc);
    suppression.SetTypeModif(TTMajQuestionnaire::ttmDeletePage);
    suppression.SetModifPage(5);
    // Deleting page 5 does the reverse for targets beyond it: 8 returns to 7, and 7 to 6.
    saut->VerifCondition(suppression);
    EXPECT_EQ(saut->DfltPage, 7);
    EXPECT_EQ(six->AlaPage, 6);

    // The page break that caused the change is left alone.
    suppression.SetSenderObjDV(saut.get());
    // The same deletion as before, which would take 7 down to 6 if the sender were not recognized.
    saut->VerifCondition(suppression);
    EXPECT_EQ(saut->DfltPage, 7);
}

TEST_F(SautDePage, QuestionReferencesAreRenumbered)
{
    TLDVNode doc;
    auto saut = CreateObjetDV<TDVSautDePage>(&doc);
    saut->UseQuestionSauvePage = true;
    saut->QuestionSauvePage = 12;
    saut->ConditionPourRotation = QStringLiteral("Q12>3");
    TDVSCondSautDePageItems* groupe = saut->Conditions().Add();
    const auto condition = [groupe](qint32 source, TTypeQuestSautDePage type, const QString& valeur) {
        TDVSCondSautDePageItem* c = groupe->Add();
        c->NumSource = source;
        c->TypeQuestion = type;
        c->Reponses.Add(valeur);
        return c;
    };
    // Three conditions that look alike but are treated differently: a numeric one whose value
    // "#12" names a question, a choice one whose "12" is an answer, and a quota whose source is
    // 12.
    TDVSCondSautDePageItem* onze = condition(11, TTypeQuestSautDePage::tqNumerique, QStringLiteral("#12"));
    TDVSCondSautDePageItem* dix = condition(10, TTypeQuestSautDePage::tqQualitative, QStringLiteral("12"));
    TDVSCondSautDePageItem* quota = condition(12, TTypeQuestSautDePage::tqInconnu, QString());
    quota->SetIsQuota(true);
    groupe->SetIsRedirection(true);
    groupe->Redirection.AdresseEnquete = QStringLiteral("autre?id=[#12]");

    // Numbers above 10 move up by two: 11 becomes 13 and 12 becomes 14, while 10 stays.
    const TRenumerotationQuestions renumerotation = RenumerotationDecalee(10, 2, 30);
    TInfoObjetDV insertion(&doc);
    insertion.SetTypeModif(TTMajQuestionnaire::ttmInsert);
    insertion.SetNbQuest(30);
    insertion.SetRenumerotation(&renumerotation);
    saut->Actualise(insertion);
    EXPECT_EQ(saut->QuestionSauvePage, 14);
    EXPECT_EQ(saut->ConditionPourRotation, QStringLiteral("Q14>3"));
    EXPECT_EQ(onze->NumSource, 13);
    EXPECT_EQ(onze->Reponses[0], QStringLiteral("#14"));
    EXPECT_EQ(dix->NumSource, 10);
    EXPECT_EQ(dix->Reponses[0], QStringLiteral("12")); // answer numbers are no question references
    // The source of a quota is not a question number, so 12 stays although question 12 has become
    // 14.
    EXPECT_EQ(quota->NumSource, 12);
    // A reference inside the redirection address is followed too; the text around the brackets is
    // untouched.
    EXPECT_EQ(groupe->Redirection.AdresseEnquete, QStringLiteral("autre?id=[#14]"));
}

TEST_F(SautDePage, ActivityInThePaperAndExecutionModes)
{
    struct Cas
    {
        const char* nom;
        const char* motif;
        TTypeModUtilisation mode;
        bool voirHTML;
        bool inactif;
    };
    // In the paper modes a page with no question to show is inactive, whether it is empty or its
    // question is hidden. Execution keeps an empty page active, and in deployment a hidden
    // question does not make its page inactive.
    const Cas cas[] = {
        {"paper, question not shown", "Q P", TTypeModUtilisation::tmuImpressionPapier, false, true},
        {"paper, question shown", "Q P", TTypeModUtilisation::tmuEditionImpressionPapier, true, false},
        {"paper, empty page", "P", TTypeModUtilisation::tmuImpressionPapier, true, true},
        {"execution, empty page", "P", TTypeModUtilisation::tmuExecution, true, false},
        {"deployment, stored flag", "Q P", TTypeModUtilisation::tmuDeploiement, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TLDVNode doc;
        ConstruitPage(doc, c.motif);
        // With "P" alone, element 0 is the page break itself; the test on Count() keeps it from
        // receiving the flag meant for a question.
        if (auto* question = ElementA<TObjetDVBase>(doc, 0); question && doc.Count() > 2)
            question->SetVoirHTML(c.voirHTML);
        doc.OptionDoc().ModDravenhol = c.mode;
        // One element follows the break, so it is the last but one: index 1 of three for "Q P",
        // index 0 of two for "P".
        auto* saut = ElementA<TDVSautDePage>(doc, doc.Count() - 2);
        ASSERT_TRUE(saut);
        EXPECT_EQ(saut->Inactif(), c.inactif);
    }
}

TEST_F(SautDePage, XmlAttributes)
{
    struct Cas
    {
        const char* balise;
        bool boutons;
        bool sauve;
        qint32 question;
        qint32 suivante;
    };
    // The mere presence of nobtns hides the buttons, whatever its value. Numbers must be whole:
    // "douze" leaves the saved question unused at 0, and "4a" leaves the next page at -1 instead
    // of being read as 4.
    const Cas cas[] = {
        {"<SautDePage nobtns=\"x\" save=\"12\" next=\"4\">", false, true, 12, 4},
        {"<SautDePage save=\"douze\" next=\"4a\">", true, false, 0, -1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.balise);
        T_TagParser tp;
        tp.LoadFromString(QString::fromUtf8(c.balise));
        // No document is needed, since the attributes are taken from the tag alone.
        auto saut = CreateObjetDV<TDVSautDePage>(nullptr);
        saut->SetPropertiesFromXMLTag(tp, 0);
        EXPECT_EQ(saut->BtnSuivant(), c.boutons);
        EXPECT_EQ(saut->UseQuestionSauvePage, c.sauve);
        EXPECT_EQ(saut->QuestionSauvePage, c.question);
        EXPECT_EQ(saut->DfltPage, c.suivante);
    }
}
