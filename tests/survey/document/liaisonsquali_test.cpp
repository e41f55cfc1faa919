/*
 * Checks link scripts when the source or the destination is a choice question, whose fields and
 * helper calls depend on its presentation. The fixture stores links in the document's own options
 * and generates the script for the whole document from there. Tests then change the public
 * settings of the two questions and generate again, so one document serves many presentations.
 * Some scripts are also given to node for a syntax check or run in a small page.
 */
#include "classesdocument.h"
#include "platform/tstringlist.h"
#include "survey/document/jvsliaisons.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/iquestionquali.h"
#include "tests/support/outilsexternes.h"

#include <gtest/gtest.h>

namespace {

// A choice question in any presentation, with as many answers as asked.
class TLienQuali : public TObjetDVBase, public IQuestionQuali
{
public:
    // Several of the answers below are constants; the script varies through the four public
    // fields, which a test may change between two generations without rebuilding the document.
    DECLARE_CLASS_NAME(TLienQuali, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;
    bool IsObligatoire() const override { return false; }
    void SetIsObligatoire(bool) override {}
    TTypeRepQuali RepQuali() const override { return FRepQuali; }
    bool Expanded() const override { return true; }
    // Presentation 7 is the cursor, so setting FPresentation alone is enough to switch a question
    // to it; the cursor expectations below rely on this.
    bool IsCurseur() const override { return FPresentation == 7; }
    quint8 NumeroPresentation() const override { return FPresentation; }
    bool UseModeleCaseCochee() const override { return FCaseCochee; }
    bool IsOrdonnee() const override { return FOrdonnee; }
    TTypeRepQuali FRepQuali = TTypeRepQuali::tqUneSeule;
    bool FOrdonnee = false;
    quint8 FPresentation = 1;
    bool FCaseCochee = false;
};

// Source question 1 and destination question 2, each a choice question of
// two answers (and the empty one every choice question keeps), then a text
// question 3.
class LiensQuali : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSourceQ = Quali(QStringLiteral("Q1"));
        FDest = Quali(QStringLiteral("Q2"));
        FTexte = FEssai.Ajoute<TDVTexte>(QStringLiteral("Q3"));
        FEssai.Termine();
        // The expected texts name the destination's fields Q2R1 and Q2R2, which holds only while
        // it is the second question.
        ASSERT_EQ(FDest->NoVulQuestion(), 2);
    }
    TLienQuali* Quali(const QString& libelle)
    {
        auto q = CreateObjetDV<TLienQuali>(&FDocument, libelle);
        // The empty answer comes last and gets no field in the scripts: three children, but only
        // Q2R1 and Q2R2 are expected.
        for (const char* r : {"oui", "non", ""})
            q->AddChild(CreateObjetDV<TDVReponse>(&FDocument, QString::fromLatin1(r)));
        // The raw pointer is taken before the move, because q no longer gives access to the object
        // once the document has received it.
        TLienQuali* p = q.get();
        FDocument.AddObjetDV(std::move(q));
        return p;
    }
    // Adds a link that fires on answer 1 of question 1. The first call creates the page and later
    // ones reuse it, so the links of a test share a single page.
    TLiaisonQuestItem* Lien(TObjetDV* destination, TTypeLiaison action)
    {
        TListPageLiaison& liens = FDocument.OptionDoc().ListPageLiaison();
        TLLiaisonQuest* page = liens.Count() ? liens.Items(0) : liens.Add();
        page->Nopage = 1;
        TLiaisonQuestItem* lien = page->Add();
        lien->SetObjDVSource(FSourceQ);
        lien->SetObjDVDest(destination);
        lien->SrceRepInt = 1;
        lien->SetLiaison(action);
        // Called last, once both ends are set, because it updates the link from those objects.
        lien->MajLiaisonFromObjets();
        return lien;
    }
    // Generates from the links stored in the document, so a change made to a stored link or to a
    // question shows up in the next call.
    QStringList Script()
    {
        TStringList lignes;
        GenereJvsToutesLiaisons(lignes, FDocument);
        return lignes.ToQStringList();
    }

    DocumentEssai FEssai;
    TLDVNode& FDocument = FEssai.FDocument;
    TLienQuali* FSourceQ = nullptr;
    TLienQuali* FDest = nullptr;
    TObjetDV* FTexte = nullptr;
};

} // namespace

TEST_F(LiensQuali, EnTeteSelonLaPresentationDeLaSource)
{
    // The destination is the plain text question, so differences between the cases come from the
    // source's presentation alone.
    Lien(FTexte, TTypeLiaison::tlAutoriser);
    const QString s = QString::number(FSourceQ->AbsoluteIndex());
    struct Cas
    {
        TTypeRepQuali rep;
        quint8 presentation;
        bool caseCochee;
        QStringList debut;
        bool blocHidden;
    };
    const QString multiple =
        QStringLiteral("function verif_Q1_%1(LaForm, LeArray, lescheck, lehidden) {").arg(s);
    const QString simple = QStringLiteral("function verif_Q1_%1(LaForm,lescheck) {").arg(s);
    const QString laForm = QStringLiteral("  if (LaForm==undefined) LaForm=document.MRLFLD;");
    // Several answers normally give the four-parameter function with its hidden block, but
    // presentations 16 and 8 fall back to the two-parameter form. A ticked-box model adds the line
    // that defaults LaForm to the page's form, in either form of function.
    const QList<Cas> cas{
        {TTypeRepQuali::tqIllimite,
         1,
         false,
         {multiple, "  var result=true", "  if (lehidden) {",
          "  if (!(checkmultiple(LeArray, lescheck,lehidden))) { return false; }"},
         true},
        {TTypeRepQuali::tqIllimite,
         3,
         true,
         {multiple, "  var result=true", "  if (lehidden) {", laForm},
         true},
        // Click-to-select and image maps: one call per field, no hidden block.
        {TTypeRepQuali::tqIllimite, 16, false, {simple, " var result = true", "if (((LaForm.Q1R1) "}, false},
        {TTypeRepQuali::tqlimite, 8, false, {simple, " var result = true", "if (((LaForm.Q1R1) "}, false},
        {TTypeRepQuali::tqUneSeule, 2, true, {simple, " var result = true", laForm}, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.presentation));
        FSourceQ->FRepQuali = c.rep;
        FSourceQ->FPresentation = c.presentation;
        FSourceQ->FCaseCochee = c.caseCochee;
        const QStringList script = Script();
        // Guards the indexing below. The shortest expected beginning has three lines, so the
        // script has at least five and size() - 4 stays in range.
        ASSERT_GT(script.size(), c.debut.size() + 1);
        EXPECT_EQ(script[0], QString());
        // Only the start of each line is compared, shifted by one for the empty first line; this
        // lets a case give just the beginning of a long condition.
        for (int i = 0; i < c.debut.size(); ++i)
            EXPECT_TRUE(script[i + 1].startsWith(c.debut[i])) << script[i + 1].toStdString();
        EXPECT_EQ(script.count(QStringLiteral("  if (lehidden) {")), c.blocHidden ? 1 : 0);
        // The hidden block is closed exactly when it was opened.
        EXPECT_EQ(script[script.size() - 3] == QLatin1String("  }") &&
                      script[script.size() - 4] == QLatin1String("  }"),
                  c.blocHidden);
        SKIP_SANS_OUTIL("node");
        EXPECT_EQ(ErreurNodeCheck(script.join(u'\n')), QString());
    }
}

TEST_F(LiensQuali, DestinationQuestionAChoix)
{
    TOptionDoc& options = FDocument.OptionDoc();
    // With this option set, each expected block below contains the cadre line, the call that turns
    // off the frame around the question.
    options.IsCadreObligatoire = true;
    Lien(FDest, TTypeLiaison::tlAutoriser);
    const int h = FDest->AbsoluteIndex();
    const QString gris =
        QStringLiteral(
            "   if  ((document.all)&&(document.all.idx%1)) document.all.idx%1.style.color =\"#CCCCCC\"")
            .arg(h);
    const QString cadre = QStringLiteral("   ShowHideCadreOblig(false,FindElement(\"IdxTab%1\"))").arg(h);
    auto apresElse = [this]() {
        const QStringList s = Script();
        const int e = s.indexOf(QStringLiteral("  else"));
        return s.mid(e + 2, s.size() - e - 2 - 3);
    };
    // One answer in a list: the list is emptied, disabled and greyed.
    FDest->FPresentation = 0;
    // A list is one field for the whole question, so only Q2R1 is touched, although the question
    // has two answers.
    EXPECT_EQ(apresElse(),
              (QStringList{"if (LaForm.Q2R1) {", "   LaForm.Q2R1.value = \"\"",
                           "   LaForm.Q2R1.disabled = true", "   if (LaForm.Q2R1.style)",
                           "      LaForm.Q2R1.style.backgroundColor=\"#CCCCCC\"", "   }", gris, cadre}));
    // A cursor.
    FDest->FPresentation = 7;
    // The cursor block has no surrounding test on the field: the answers are disabled through a
    // helper, and the cursor image is handled by a call of its own.
    EXPECT_EQ(apresElse(), (QStringList{gris, "   DisableQuali(LaForm.Q2R1);",
                                        "   UtiliserCurseur(LaForm.imgQ2,false);", cadre}));
    // Several answers: each field.
    FDest->FRepQuali = TTypeRepQuali::tqIllimite;
    FDest->FPresentation = 1;
    // With several answers each one has its field, so the whole block, grey label and frame
    // included, is repeated for Q2R1 and Q2R2.
    EXPECT_EQ(apresElse(),
              (QStringList{"if (LaForm.Q2R1) {", "   DisableQuali(LaForm.Q2R1);", gris, cadre, "   }",
                           "if (LaForm.Q2R2) {", "   DisableQuali(LaForm.Q2R2);", gris, cadre, "   }"}));
    FDest->FPresentation = 16;
    // Here the fields are emptied, not disabled, and a single call after both blocks refreshes the
    // display, so it must not be expected once per answer.
    EXPECT_EQ(apresElse(), (QStringList{"if (LaForm.Q2R1) {", "   LaForm.Q2R1.value = \"\"", cadre, "   }",
                                        "if (LaForm.Q2R2) {", "   LaForm.Q2R2.value = \"\"", cadre, "   }",
                                        "ShowSelectRepQualiClass();"}));

    // Hidden rather than disabled: the answers are emptied and the list is
    // told how many there are.
    FDocument.OptionDoc().ListPageLiaison().Items(0)->Items(0)->SetLiaison(TTypeLiaison::tlCacher);
    FDest->FPresentation = 1;
    const QStringList s = Script();
    // Only the second field is looked up, which is enough to show that the emptying goes beyond
    // the first answer.
    EXPECT_TRUE(s.contains(QStringLiteral("   EmptyQuali(LaForm.Q2R2);")));
    EXPECT_TRUE(s.contains(QStringLiteral(" else HideQuali(\"Q2\",1,true)")));
    EXPECT_TRUE(s.contains(QStringLiteral(" else ShowQuali(\"Q2\",1,true)")));
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(s.join(u'\n')), QString());
}

// In a page: hiding an answer list empties and hides it; showing it again
// calls the list's own function.
TEST_F(LiensQuali, CacheEtMontreDansLaPage)
{
    // The link fires on answer 1, which is the first radio button of Q1R1 in the page below. Both
    // buttons share that name, so the form gives a list and the test has to index it.
    Lien(FDest, TTypeLiaison::tlCacher);
    FDest->FRepQuali = TTypeRepQuali::tqIllimite;
    SKIP_SANS_OUTIL("node");
    // The helpers are small replacements that record their calls in appels, so the result shows
    // whether the script used them. The script goes in with the last arg(), after which no
    // placeholder is filled.
    const QString page =
        QStringLiteral(
            "<html><body><form name=\"MRLFLD\">"
            "<input type=\"radio\" name=\"Q1R1\"><input type=\"radio\" name=\"Q1R1\"><input "
            "type=\"checkbox\" name=\"Q2R1\" checked>"
            "<input type=\"checkbox\" name=\"Q2R2\" checked></form><div id=\"IdxZone%1\"></div><script>"
            "var appels=[];function EmptyQuali(o){o.checked=false;}"
            "function ShowQuali(n,c,m){appels.push(n+c+m);}function HideQuali(n,c,m){appels.push('-'+n);}\n"
            "%2\n</script></body></html>")
            .arg(FDest->AbsoluteIndex())
            .arg(Script().join(u'\n'));
    const QString f = QStringLiteral("verif_Q1_%1").arg(FSourceQ->AbsoluteIndex());
    const TResultatDom r = ExecuteDom(
        page,
        QStringLiteral("var F=document.MRLFLD,z=document.getElementById('IdxZone%1');F.Q1R1[0].checked=true;"
                       "%2(F,null);var un=[z.style.display,F.Q2R1.checked,F.Q2R2.checked].join(',');"
                       "F.Q1R1[0].checked=false;%2(F,null);un+'|'+z.style.display+'|'+appels.join(',')")
            .arg(FDest->AbsoluteIndex())
            .arg(f));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    // Ticked: the zone is hidden and both boxes are cleared. Unticked: the display style is empty
    // again. The last part is empty because neither ShowQuali nor HideQuali runs when the page has
    // the IdxZone element.
    EXPECT_EQ(r.result, QStringLiteral("none,false,false||"));
}

// The test of a link on a choice source, by how the answer reaches the
// page: boxes, a ranking, a hidden field, a list, a cursor, radio buttons.
TEST_F(LiensQuali, TestSelonLaPresentationDeLaSource)
{
    struct Cas
    {
        TTypeRepQuali rep;
        quint8 presentation;
        bool ordonnee;
        QString attendu;
    };
    const TTypeRepQuali plusieurs = TTypeRepQuali::tqIllimite;
    const TTypeRepQuali une = TTypeRepQuali::tqUneSeule;
    // All cases test answer 2. Where each answer has a field, the number selects it, as Q1R2; a
    // list, a cursor or presentation 16 compares the single field's value with "2"; radio buttons
    // are indexed from zero, so answer 2 is Q1R1[1].
    const QList<Cas> cas{
        {plusieurs, 1, false, "(LaForm.Q1R2)  && (LaForm.Q1R2.checked)"},
        {plusieurs, 1, true, "(LaForm.Q1R2)  && (VerifRadioB(LaForm.Q1R2))"},
        {plusieurs, 8, false, "(LaForm.Q1R2)  && (LaForm.Q1R2.value==\"2\")"},
        {une, 0, false,
         "(LaForm.Q1R1)  && (LaForm.Q1R1.selectedIndex>-1) && (LaForm.Q1R1[LaForm.Q1R1.selectedIndex].value "
         "==\"2\")"},
        {une, 7, false, "(LaForm.Q1R1)  && (LaForm.Q1R1.value==\"2\")"},
        {une, 16, false, "(LaForm.Q1R1)  && (LaForm.Q1R1.value==\"2\")"},
        {une, 3, false, "(LaForm.Q1R1)  && (LaForm.Q1R1[1].checked)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.attendu.toStdString());
        FSourceQ->FRepQuali = c.rep;
        FSourceQ->FPresentation = c.presentation;
        FSourceQ->FOrdonnee = c.ordonnee;
        // Only the answer number is set; the presentation is read from the source passed to the
        // call, so a single question can serve each case.
        TLiaisonQuestItem lien;
        lien.SrceRepInt = 2;
        EXPECT_EQ(GetJvsTestLiaison(*FSourceQ, lien), c.attendu);
    }
}
