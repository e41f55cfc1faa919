// Elements that change how a page behaves: the timer, the automatic
// submission, the validation indicator and the printed-page break: their
// records, their effect on the generated page and their place in the walks.
#include "base/t_tagparser.h"
#include "documentelements.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "support/outilsexternes.h"
#include "survey/elements/elementscomportementpage.h"
#include "survey/elements/tdvsautdepage.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/elements/tempsaffichage.h"
#include "survey/model/tdvinconnu.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"

#include <QFile>
#include <QTemporaryDir>
#include "survey/document/toptiondoc.h"

namespace {

// Registers the element classes before each test, since the elements are created from their class
// names. The static helpers let a test run one element against hand-made pages, without generating
// the whole document.
class ComportementPage : public ::testing::Test
{
protected:
    void SetUp() override { RegisterElementsPage(); }

    // Builds n empty pages. The list index starts at 0 but NoPage starts at 1, so GetItem(0) is
    // page 1; the tests use both numberings.
    static std::unique_ptr<TLDVPageHTML> Pages(int n)
    {
        auto pages = std::make_unique<TLDVPageHTML>();
        for (int i = 0; i < n; ++i) {
            pages->Add(std::make_unique<TDVPageHTML>());
            pages->GetItem(i)->NoPage = i + 1;
        }
        return pages;
    }

    // Here `page` is the index in the list, not the page number. GetHTML2 takes the element index
    // by reference, so it gets a local variable whose final value is dropped.
    static void Genere(TObjetDV& element, TLDVPageHTML& pages, int page)
    {
        int index = element.AbsoluteIndex();
        element.GetHTML2(nullptr, &pages, page, nullptr, nullptr, false, index);
    }

    // Inserts a new element of that class before position `i` and walks.
    template <class T> static T* Insere(TLDVNode& doc, int i, const char* classe)
    {
        doc.Insert(i, CreeElementPage(doc, QLatin1String(classe)), i);
        // The walk has to run before the element is handed back, because the tests read its
        // question number, page number or absolute index straight away.
        doc.Maj();
        return ElementA<T>(doc, i);
    }
};

// Joins with a bare line feed and adds none at the end, so that a test can search for text running
// over several lines.
QString TexteComportement(const TStringList& l)
{
    return l.ToQStringList().join(u'\n');
}

} // namespace

// ---- records ----------------------------------------------------------------------------------

TEST_F(ComportementPage, NewBlocksAfterTheInheritedOne)
{
    TLDVNode doc;
    auto timer = CreeElementPage(doc, QStringLiteral("TDV_Timer"));
    // The leading length 0x11 counts the 17 bytes that follow: 4 for the delay, 1 for the
    // confirmation flag, 4 for the empty message and 4 for each of the two actions. The delay
    // E8030000 is 1000, low byte first.
    EXPECT_TRUE(BytesEqual(Hex("11000000 E8030000 00 00000000 00000000 00000000"), BlocPropre(*timer)));
    auto soumission = CreeElementPage(doc, QStringLiteral("TDVAutoSubmit"));
    EXPECT_TRUE(BytesEqual(Hex("00000000"), BlocPropre(*soumission)));
    // These two classes add no block at all, which is not the same as the automatic submission's
    // block above, whose length of zero is itself written.
    for (const char* classe : {"TDVValidPage", "TDVBreakPage"}) {
        auto e = CreeElementPage(doc, QLatin1String(classe));
        EXPECT_TRUE(BlocPropre(*e).isEmpty()) << classe;
        EXPECT_EQ(e->State(), TChampsStringState::ssInvisible) << classe;
    }
    EXPECT_EQ(timer->GetTypeObjet(), QStringLiteral("Timer"));
    EXPECT_EQ(soumission->GetTypeObjet(), QStringLiteral("Soumission automatique de la page"));
}

TEST_F(ComportementPage, TimerRoundTripsEveryField)
{
    TLDVNode doc;
    auto source = CreeElementPage(doc, QStringLiteral("TDV_Timer"));
    auto* t = dynamic_cast<TDV_Timer*>(source.get());
    t->TimeMS = 2500;
    t->UseMessageConfirmation = true;
    t->MessageConfirmation = QStringLiteral("Encore là ?");
    t->EventOk = TTActBarreNavig::tabSuivant;
    t->EventAnnuler = TTActBarreNavig::tabPrecedent;
    auto relu = CreeElementPage(doc, QStringLiteral("TDV_Timer"));
    // Only the timer's own block is taken from the source; the rest of the record is that of the
    // new element.
    Relit(*relu, AvecBlocPropre(*relu, BlocPropre(*t)));
    auto* r = dynamic_cast<TDV_Timer*>(relu.get());
    EXPECT_EQ(r->TimeMS, 2500);
    EXPECT_TRUE(r->UseMessageConfirmation);
    EXPECT_EQ(r->MessageConfirmation, t->MessageConfirmation);
    EXPECT_EQ(r->EventOk, TTActBarreNavig::tabSuivant);
    EXPECT_EQ(r->EventAnnuler, TTActBarreNavig::tabPrecedent);

    // A copy takes the five properties, a copy of notes only does not.
    auto copie = CreeElementPage(doc, QStringLiteral("TDV_Timer"));
    copie->CopySource(*t, TTypeCopie::tcAttrNotes);
    EXPECT_EQ(dynamic_cast<TDV_Timer*>(copie.get())->TimeMS, 1000);
    // An empty set of copy types stands for a full copy, not for a copy of nothing.
    copie->CopySource(*t, TSetTypeCopie{});
    EXPECT_EQ(dynamic_cast<TDV_Timer*>(copie.get())->EventAnnuler, TTActBarreNavig::tabPrecedent);
    EXPECT_EQ(dynamic_cast<TDV_Timer*>(copie.get())->MessageConfirmation, t->MessageConfirmation);
}

TEST_F(ComportementPage, ShortTimerBlocksKeepTheDefaults)
{
    struct Cas
    {
        const char* bloc;
        qint32 temps;
        bool confirmation;
        TTActBarreNavig annuler;
    };
    // D0070000 is 2000, low byte first. In the fourth case the length 0x0D gives 13 bytes: delay,
    // flag, empty message and one action, whose 0B010000 is cut to 0B. In the last case 0x40
    // announces 64 bytes but 5 follow, so the delay and the flag are read and the other fields
    // keep their defaults.
    const Cas cas[] = {
        {"00000000", 1000, false, TTActBarreNavig::tbnNone},           // L 0: nothing read
        {"FFFFFFFF", 1000, false, TTActBarreNavig::tbnNone},           // L negative
        {"04000000 D0070000", 2000, false, TTActBarreNavig::tbnNone}, // delay only
        // Actions keep only their low byte.
        {"0D000000 D0070000 01 00000000 0B010000", 2000, true, TTActBarreNavig::tabPrecedent},
        // L claims more than the record holds.
        {"40000000 D0070000 01", 2000, true, TTActBarreNavig::tbnNone},
    };
    TLDVNode doc;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.bloc);
        auto e = CreeElementPage(doc, QStringLiteral("TDV_Timer"));
        Relit(*e, AvecBlocPropre(*e, Hex(c.bloc)));
        auto* t = dynamic_cast<TDV_Timer*>(e.get());
        EXPECT_EQ(t->TimeMS, c.temps);
        EXPECT_EQ(t->UseMessageConfirmation, c.confirmation);
        EXPECT_EQ(t->EventAnnuler, c.annuler);
        // The OK action comes after the cancel action in the block, and no case is long enough to
        // reach it. Swapping the two in the reader would show up here in the fourth case.
        EXPECT_EQ(t->EventOk, TTActBarreNavig::tbnNone);
    }
}

TEST_F(ComportementPage, RecordsSavedAsUnknownReloadIntoTheirClass)
{
    TLDVNode doc;
    for (const char* classe : {"TDV_Timer", "TDVAutoSubmit", "TDVValidPage", "TDVBreakPage"}) {
        SCOPED_TRACE(classe);
        auto e = CreeElementPage(doc, QLatin1String(classe));
        if (auto* t = dynamic_cast<TDV_Timer*>(e.get())) {
            // Values other than the defaults make sure the comparison covers data that was really
            // carried over.
            t->TimeMS = 7;
            t->MessageConfirmation = QStringLiteral("ok");
        }
        const QByteArray enregistrement = Enregistrement(*e);
        // The same record, as a placeholder holding it wrote it.
        TDVInconnu inconnu(nullptr);
        inconnu.SetTypeInconnu(QLatin1String(classe));
        // Skips the class name at the head of the record, one length byte and then its characters:
        // 10 bytes for TDV_Timer. The placeholder gets the name through SetTypeInconnu and loads
        // the rest.
        TMemoryStream charge(enregistrement.mid(1 + static_cast<int>(qstrlen(classe))));
        inconnu.LoadFromStream(charge);
        const QByteArray ecritInconnu = Enregistrement(inconnu);
        ASSERT_TRUE(BytesEqual(enregistrement, ecritInconnu));

        TMemoryStream flux(ecritInconnu);
        // The class to create is found from the name in the record, so a record written by the
        // placeholder comes back as the real element.
        auto recree = TObjetDV::CreateODVFromStream(&doc, flux);
        ASSERT_NE(recree, nullptr);
        EXPECT_EQ(recree->ClassName(), QLatin1String(classe));
        EXPECT_TRUE(BytesEqual(enregistrement, Enregistrement(*recree)));
    }
}

TEST_F(ComportementPage, TimerReadsItsIntervalFromXml)
{
    TLDVNode doc;
    auto e = CreeElementPage(doc, QStringLiteral("TDV_Timer"));
    T_TagParser tp;
    tp.LoadFromString(QStringLiteral("<Timer interval=\"4500\"></Timer>"));
    e->SetPropertiesFromXMLTag(tp, 0);
    EXPECT_EQ(dynamic_cast<TDV_Timer*>(e.get())->TimeMS, 4500);
    // Text that is not a number leaves the delay as it was: 4500 from the previous tag, neither 0
    // nor the default 1000.
    tp.LoadFromString(QStringLiteral("<Timer interval=\"bientôt\"></Timer>"));
    e->SetPropertiesFromXMLTag(tp, 0);
    EXPECT_EQ(dynamic_cast<TDV_Timer*>(e.get())->TimeMS, 4500);
}

// ---- page output ------------------------------------------------------------------------------

TEST_F(ComportementPage, TheFirstTimerOfAPageSetsItsDelay)
{
    TLDVNode doc;
    ConstruitPage(doc, "Q Q P Q");
    // Both timers land before the page break, hence on page 1. The second page is there to show
    // that it stays unflagged.
    auto* premier = Insere<TDV_Timer>(doc, 0, "TDV_Timer");
    premier->TimeMS = 3000;
    auto* second = Insere<TDV_Timer>(doc, 1, "TDV_Timer");
    second->TimeMS = 9000;
    auto pages = Pages(2);
    Genere(*premier, *pages, 0);
    Genere(*second, *pages, 0);
    EXPECT_TRUE(pages->GetItem(0)->UseTimer);
    EXPECT_EQ(pages->GetItem(0)->TimeMS, 3000);
    EXPECT_FALSE(pages->GetItem(1)->UseTimer);
    // A timer adds nothing to the page body. It acts through UseTimer and TimeMS, which
    // GenJvsTempsAffichage later turns into script.
    EXPECT_EQ(pages->GetItem(0)->CorpsHTML.Count(), 0);
}

TEST_F(ComportementPage, TimerScriptConfirmsOrSubmits)
{
    TLDVNode doc;
    auto e = CreeElementPage(doc, QStringLiteral("TDV_Timer"));
    auto* t = dynamic_cast<TDV_Timer*>(e.get());
    TStringList simple;
    t->GetScriptJVS(simple);
    EXPECT_EQ(TexteComportement(simple), QStringLiteral("SubmitForm(document.MRLFLD);"));

    t->UseMessageConfirmation = true;
    // Quotes and a line break would end the string literal too early, and a closing script tag
    // would end the script element in the page, so the message needs escaping for both.
    t->MessageConfirmation = QStringLiteral("Vous dites \"stop\"\r\nou l'inverse ?</script>");
    t->EventOk = TTActBarreNavig::tabSuivant;
    t->EventAnnuler = TTActBarreNavig::tabPrecedent;
    TStringList l;
    t->GetScriptJVS(l);
    ASSERT_EQ(l.Count(), 5);
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("if (confirm(\"")));
    EXPECT_EQ(l[2], QStringLiteral(" document.MRLFLD.SENDBTN.click();"));
    EXPECT_EQ(l[4], QStringLiteral("else document.MRLFLD.PRIORBTN.click();"));
    // The lines are wrapped in a function so that the syntax check sees them as a function body.
    EXPECT_EQ(ErreurNodeCheck(QStringLiteral("function f() {\n") + TexteComportement(l) + QStringLiteral("\n}")),
              QString());

    // No action: the button name stays empty.
    t->EventOk = TTActBarreNavig::tbnNone;
    TStringList sansAction;
    t->GetScriptJVS(sansAction);
    EXPECT_EQ(sansAction[2], QStringLiteral(" document.MRLFLD..click();"));
}

TEST_F(ComportementPage, AutoSubmitFlagsItsPageOnly)
{
    TLDVNode doc;
    ConstruitPage(doc, "Q P Q");
    // Position 2 is just after the page break, so the element belongs to page 2, at index 1 in the
    // list.
    auto* soumission = Insere<TDVAutoSubmit>(doc, 2, "TDVAutoSubmit");
    auto pages = Pages(2);
    Genere(*soumission, *pages, 1);
    EXPECT_FALSE(pages->GetItem(0)->UseAutoSubmit);
    EXPECT_TRUE(pages->GetItem(1)->UseAutoSubmit);
    EXPECT_EQ(pages->GetItem(1)->CorpsHTML.Count(), 0);
}

// ---- validation indicator ---------------------------------------------------------------------

TEST_F(ComportementPage, ValidationIndicatorTakesAQuestionNumber)
{
    TLDVNode doc;
    ConstruitPage(doc, "Q Q Q Q Q Q Q Q Q Q Q P Q");
    // Inserted before the page break and after eleven questions, the indicator becomes question
    // 12. The break moves to position 12 and the last question to 13.
    auto* indicateur = Insere<TDVValidPage>(doc, 11, "TDVValidPage");
    ASSERT_NE(indicateur, nullptr);
    EXPECT_EQ(indicateur->NoVulQuestion(), 12);
    // The question after it moves on by one.
    EXPECT_EQ(doc.GetObjetDV(13)->NoVulQuestion(), 13);
    auto pages = Pages(2);
    Genere(*indicateur, *pages, 0);
    // The respondent cannot see or change a hidden field, so the page sends 1 whenever it is
    // submitted, and a condition can rely on that value.
    EXPECT_EQ(TexteComportement(pages->GetItem(0)->CorpsHTML),
              QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"Q12\" VALUE=\"1\" >"));
    EXPECT_EQ(indicateur->Libelle(), QStringLiteral("Indicateur de validation"));
    EXPECT_TRUE(TexteComportement(indicateur->GetInformations())
                    .contains(QStringLiteral(" Q12 - Type : Indicateur de validation")));

    // The caller owns the question it is given, hence the unique_ptr.
    std::unique_ptr<TVultarQuestion> question(indicateur->GetVultarQuestion());
    auto* quanti = dynamic_cast<TvultarQuanti*>(question.get());
    ASSERT_NE(quanti, nullptr);
    EXPECT_EQ(quanti->Min, 0);
    EXPECT_EQ(quanti->max, 999999);
    EXPECT_EQ(quanti->FTitre.Text().trimmed(), QStringLiteral("Indicateur de validation"));
}

// ---- printed-page break -----------------------------------------------------------------------

TEST_F(ComportementPage, PrintedPageBreakOutputByMode)
{
    TLDVNode doc;
    QByteArray motif;
    // Forty questions put the break at position 40, so its id, built from that position, has two
    // digits.
    for (int i = 0; i < 40; ++i)
        motif += "Q ";
    ConstruitPage(doc, motif.constData());
    auto* coupure = Insere<TDVBreakPage>(doc, 40, "TDVBreakPage");
    ASSERT_EQ(coupure->AbsoluteIndex(), 40);
    // `actif` is the visibility given to the elements of the printed page, a null `paragraphe`
    // means that none is expected, and `appels` is the number of CreatePageBreak calls.
    struct Cas
    {
        TTypeModUtilisation mode;
        bool actif;
        const char* paragraphe;
        int appels;
    };
    // Deployment marks the paragraph with an extra attribute and makes no call. The paper edition
    // mode writes it plain and adds the call when the elements of the printed page are shown. The
    // remaining modes write no paragraph.
    const Cas cas[] = {
        {TTypeModUtilisation::tmuDeploiement, true,
         "<p id=\"pagebreak40\" style=\"page-break-before:always\" dvsPageBreak=\"1\"></p>", 0},
        {TTypeModUtilisation::tmuEditionImpressionPapier, true,
         "<p id=\"pagebreak40\" style=\"page-break-before:always\"></p>", 1},
        {TTypeModUtilisation::tmuEditionImpressionPapier, false,
         "<p id=\"pagebreak40\" style=\"page-break-before:always\"></p>", 0},
        {TTypeModUtilisation::tmuImpressionPapier, true, nullptr, 0},
        {TTypeModUtilisation::tmuApercuEnLigne, true, nullptr, 0},
        {TTypeModUtilisation::tmuImpression, true, nullptr, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.actif);
        doc.OptionDoc().ModDravenhol = c.mode;
        // The elements keep their visibility from one case to the next, so each case sets it again
        // before generating.
        for (TObjetDV* o : coupure->ListeElementsPage())
            if (auto* base = dynamic_cast<TObjetDVBase*>(o))
                base->SetVoirHTML(c.actif);
        // New pages for each case, so that neither body lines nor calls pile up from the previous
        // one.
        auto pages = Pages(1);
        Genere(*coupure, *pages, 0);
        const TDVPageHTML& page = *pages->GetItem(0);
        const QString corps = TexteComportement(page.CorpsHTML);
        if (c.paragraphe)
            EXPECT_TRUE(corps.startsWith(QLatin1String(c.paragraphe))) << corps;
        else
            EXPECT_FALSE(corps.contains(QStringLiteral("pagebreak40"))) << corps;
        ASSERT_EQ(page.Liste_PageBreak().Count(), c.appels);
        if (c.appels) {
            EXPECT_EQ(page.Liste_PageBreak()[0],
                      QStringLiteral("CreatePageBreak(\"pagebreak\",false,\"pagebreak40\");"));
        }
        // The paper modes carry the page-break fields, the others none.
        const bool papier = c.mode == TTypeModUtilisation::tmuEditionImpressionPapier ||
                            c.mode == TTypeModUtilisation::tmuImpressionPapier;
        // The paper printing mode writes these fields even though it has no paragraph, so the
        // absence of a break does not mean an empty body.
        EXPECT_EQ(corps.contains(QStringLiteral("NAME=\"NUMPAGE\"")), papier) << corps;
    }
}

TEST_F(ComportementPage, PrintedPagesAreCountedApartFromWebPages)
{
    TLDVNode doc;
    ConstruitPage(doc, "Q P Q Q");
    EXPECT_FALSE(doc.YaTilBreakPage());
    // The document becomes question, page break, question, printed break, question. The three
    // elements before the printed break make up its page, and the last question stays out.
    auto* coupure = Insere<TDVBreakPage>(doc, 3, "TDVBreakPage");
    EXPECT_TRUE(doc.YaTilBreakPage());
    // The web page break in between leaves the printed page whole.
    EXPECT_EQ(coupure->ListeElementsPage().size(), 3);
    EXPECT_TRUE(coupure->ListeElementsPage().contains(doc.GetObjetDV(0)));
    EXPECT_TRUE(coupure->ListeElementsPage().contains(doc.GetObjetDV(2)));

    // No walk is run between the mode changes: both answers follow the mode in force when they are
    // asked.
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuExecution;
    EXPECT_TRUE(coupure->Inactif());
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuEditionImpressionPapier;
    EXPECT_TRUE(coupure->GetIsLikeSautdepage());
    // Deleted, the walk forgets it.
    doc.Delete(3);
    doc.Maj();
    EXPECT_FALSE(doc.YaTilBreakPage());
}

TEST_F(ComportementPage, APrintedPageBreakSilencesThePageBreaksParagraph)
{
    TLDVNode doc;
    ConstruitPage(doc, "Q P Q");
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuEditionImpressionPapier;
    auto* saut = ElementA<TDVSautDePage>(doc, 1);
    auto sansCoupure = Pages(2);
    Genere(*saut, *sansCoupure, 0);
    // Checked first, since the absence tested further down would prove nothing if the page break
    // did not write its paragraph to begin with.
    ASSERT_TRUE(TexteComportement(sansCoupure->GetItem(0)->CorpsHTML).contains(QStringLiteral("pagebreak1")));

    // The printed break goes at the very end, on page 2, and still silences the page break that
    // closes page 1: its mere presence in the document is enough.
    Insere<TDVBreakPage>(doc, 3, "TDVBreakPage");
    ASSERT_TRUE(doc.YaTilBreakPage());
    auto avecCoupure = Pages(2);
    Genere(*saut, *avecCoupure, 0);
    EXPECT_FALSE(TexteComportement(avecCoupure->GetItem(0)->CorpsHTML).contains(QStringLiteral("pagebreak")));
    EXPECT_EQ(avecCoupure->GetItem(0)->Liste_PageBreak().Count(), 0);
}

// ---- display timer functions ------------------------------------------------------------------

TEST_F(ComportementPage, TimedPagesGetOneBlockEachJoinedByElse)
{
    TLDVNode doc;
    ConstruitPage(doc, "Q P Q P Q");
    // Page 1 opens with its timer, page 3 has one after its first question.
    auto* premier = Insere<TDV_Timer>(doc, 0, "TDV_Timer");
    // Position 6 counts the timer already inserted at 0; it is the end of the document, after the
    // question of page 3. Inserting in the other order would need other positions.
    auto* second = Insere<TDV_Timer>(doc, 6, "TDV_Timer");
    second->UseMessageConfirmation = true;
    second->MessageConfirmation = QStringLiteral("Fini ?");
    second->EventOk = TTActBarreNavig::tabSuivant;
    second->EventAnnuler = TTActBarreNavig::tabPrecedent;
    ASSERT_EQ(premier->NoPage(), 1);
    ASSERT_EQ(second->NoPage(), 3);
    auto pages = Pages(3);
    // Sets by hand what generating the timers would have set. The delays expected below, 1500 and
    // 4000, come from these pages, while the actions come from the timer elements, whose own
    // TimeMS stays at its default.
    pages->GetItem(0)->UseTimer = true;
    pages->GetItem(0)->TimeMS = 1500;
    pages->GetItem(2)->UseTimer = true;
    pages->GetItem(2)->TimeMS = 4000;
    // A page flagged without any timer element after its start is left out
    // of the actions, not of the delays.
    TLDVNode sansTimer;
    ConstruitPage(sansTimer, "Q P Q");

    for (auto mode : {TTypeModUtilisation::tmuDeploiement, TTypeModUtilisation::tmuApercuWeb}) {
        SCOPED_TRACE(static_cast<int>(mode));
        doc.OptionDoc().ModDravenhol = mode;
        TStringList l;
        GenJvsTempsAffichage(l, doc, *pages);
        const QString texte = TexteComportement(l);
        EXPECT_EQ(ErreurNodeCheck(texte), QString());
        // Page 2 has no timer and gets no branch, so the test for page 3 follows page 1 directly.
        // The first block opens with a plain `if` and the next one is joined by `else`.
        EXPECT_TRUE(texte.contains(QStringLiteral(" if (LaPage==1)\n {\n  SubmitForm(document.MRLFLD);\n }\n"
                                                  " else if (LaPage==3)\n {\n  if (confirm(\"Fini ?\"))")))
            << texte;
        EXPECT_TRUE(texte.contains(QStringLiteral("  else document.MRLFLD.PRIORBTN.click();"))) << texte;
        EXPECT_TRUE(texte.contains(QStringLiteral(" if (LaPage==1) setTempsAffichage(1500);\n"
                                                  " else if (LaPage==3) setTempsAffichage(4000);")))
            << texte;
        // A preview gets the same functions but schedules nothing, so it does not leave its page
        // on its own.
        EXPECT_EQ(texte.contains(QStringLiteral("setTimeout(")), mode == TTypeModUtilisation::tmuDeploiement);
    }

    auto pagesSans = Pages(2);
    pagesSans->GetItem(1)->UseTimer = true;
    pagesSans->GetItem(1)->TimeMS = 800;
    TStringList l;
    GenJvsTempsAffichage(l, sansTimer, *pagesSans);
    const QString texte = TexteComportement(l);
    // The opening brace in the searched text targets an action block, so a submit call written
    // elsewhere in the script would not count.
    EXPECT_FALSE(texte.contains(QStringLiteral("{\n  SubmitForm"))) << texte;
    EXPECT_TRUE(texte.contains(QStringLiteral(" if (LaPage==2) setTempsAffichage(800);"))) << texte;
    EXPECT_EQ(ErreurNodeCheck(texte), QString());
}

TEST_F(ComportementPage, ABreakInsideALeftOutThemeIsSwallowed)
{
    TLDVNode doc;
    ConstruitPage(doc, "H( Q Q )H Q");
    // The break falls between the two questions of the theme, at position 2, which gives the id
    // pagebreak2 searched for below.
    auto* coupure = Insere<TDVBreakPage>(doc, 2, "TDVBreakPage");
    auto* theme = doc.GetObjetDV(0);
    struct Cas
    {
        bool themeInactif;
        TTypeModUtilisation mode;
        bool ecrit;
        bool commeSaut;
    };
    // Inside an active theme the break is written in both modes, but counts as a page break in the
    // paper edition mode alone. An inactive theme suppresses the paragraph and the page-break role
    // alike.
    const Cas cas[] = {
        {false, TTypeModUtilisation::tmuDeploiement, true, false},
        {true, TTypeModUtilisation::tmuDeploiement, false, false},
        {false, TTypeModUtilisation::tmuEditionImpressionPapier, true, true},
        {true, TTypeModUtilisation::tmuEditionImpressionPapier, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.themeInactif);
        doc.OptionDoc().ModDravenhol = c.mode;
        theme->SetInactif(c.themeInactif);
        // Confirms that the theme is really in the wanted state under the current mode, as the
        // mode is changed just before.
        ASSERT_EQ(theme->IsModInactif(), c.themeInactif);
        TStringList l;
        coupure->GetHTML(nullptr, l, false);
        EXPECT_EQ(TexteComportement(l).contains(QStringLiteral("pagebreak2")), c.ecrit);
        EXPECT_EQ(coupure->GetIsLikeSautdepage(), c.commeSaut);
    }
}

TEST_F(ComportementPage, GeneratedTimedPageSchedulesItsTimer)
{
    // This test goes through the whole generation, so it needs the page emitters, which the tests
    // calling GetHTML2 directly do without.
    EnregistreEmetteursPages();
    QTemporaryDir dir;
    TLDVNode doc;
    ConstruitPage(doc, "Q P Q");
    // Position 2 follows the page break, so the timer belongs to page 2, the file enq_2.HTM read
    // below.
    auto* timer = Insere<TDV_Timer>(doc, 2, "TDV_Timer");
    timer->TimeMS = 2000;
    const QString fichier = dir.filePath(QStringLiteral("enq.fge"));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    doc.SetFichier(fichier);
    // The scripts must be in the page itself, since the test reads nothing but the HTML file.
    doc.SetGenJavaExterieur(false);
    doc.SetJavaScript(true);
    doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
    doc.GenereHTML(-1, false);
    QFile page(dir.filePath(QStringLiteral("enq_2.HTM")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(texte.contains(QStringLiteral("SetTempAffichagePage(LaPage)"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("if (LaPage==2) setTempsAffichage(2000);"))) << texte.toStdString();
    // The file is read without text translation, so the line ends come as written; both forms are
    // accepted.
    EXPECT_TRUE(texte.contains(QStringLiteral("if (LaPage==2)\n {\n  SubmitForm(document.MRLFLD);")) ||
                texte.contains(QStringLiteral("if (LaPage==2)\r\n {\r\n  SubmitForm(document.MRLFLD);")))
        << texte.toStdString();
}
