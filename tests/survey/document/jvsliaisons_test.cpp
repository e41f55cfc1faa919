/*
 * Checks the JavaScript that link rules between questions turn into, first as exact text and then
 * by running it in a page. The fixture builds a small document, and Lien() files each link under
 * its source in FSource, from which Script() generates the lines. Links have to be added before
 * Script() is called, since it works from what FSource holds at that moment. GetJvsTestLiaison is
 * also tried alone, to pin how an answer's value is written into a condition.
 */
#include "classesdocument.h"
#include "platform/tstringlist.h"
#include "survey/document/jvsliaisons.h"
#include "survey/document/tlistpageliaison.h"
#include "tests/support/outilsexternes.h"

namespace {

// Text questions 1 and 2, numeric question 3, on one page; links from a
// source to question 2 are made by hand.
class LiensScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FQ1 = FEssai.Ajoute<TDVTexte>(QStringLiteral("Q1"));
        FQ2 = FEssai.Ajoute<TDVTexte>(QStringLiteral("Q2"));
        FQ3 = FEssai.Ajoute<TDVQuanti>(QStringLiteral("Q3"));
        FEssai.Termine();
        // The expected scripts spell out names such as LaForm.Q3, so the numbering is checked
        // here; a fatal failure in SetUp keeps the test body from running.
        ASSERT_EQ(FQ3->NoVulQuestion(), 3);
    }

    // The destination is fixed to question 2, so links added by successive calls act on the same
    // target and their conditions are combined in one function.
    TLiaisonQuestItem* Lien(TObjetDV* source, TTypeLiaison action, const QString& valeur,
                            TTypeOperateur op = TTypeOperateur::toEgal)
    {
        TLiaisonQuestItem* lien = FPage.Add();
        lien->SetObjDVSource(source);
        lien->SetObjDVDest(FQ2);
        lien->SrceRepTxt = valeur;
        lien->SetLiaison(action);
        lien->SetTypeOperation(op);
        // FSource describes one source at a time and this assignment overwrites the previous
        // index, so the links of one test must all start from the same question.
        FSource.IndexSrce = source->AbsoluteIndex();
        FSource.Add(FQ2->AbsoluteIndex(), lien);
        return lien;
    }

    QStringList Script()
    {
        TStringList lignes;
        GenereJvsLiaisons(lignes, FDocument, FSource);
        QStringList r;
        for (int i = 0; i < lignes.Count(); ++i)
            r << lignes[i];
        return r;
    }

    DocumentEssai FEssai;
    // A reference bound to a member of FEssai: FEssai has to stay declared above it, because
    // members are initialised in declaration order.
    TLDVNode& FDocument = FEssai.FDocument;
    TLLiaisonQuest FPage;
    TLLiaisSrceDest FSource;
    TObjetDV* FQ1 = nullptr;
    TObjetDV* FQ2 = nullptr;
    TObjetDV* FQ3 = nullptr;
};

} // namespace

TEST_F(LiensScript, AutoriserEtCacherSurUneDestination)
{
    Lien(FQ1, TTypeLiaison::tlAutoriser, QStringLiteral("oui"));
    Lien(FQ1, TTypeLiaison::tlCacher, QStringLiteral("non"));
    // Absolute indexes appear in the function name and in the zone id, so they are read from the
    // document instead of being written as constants.
    const int s = FQ1->AbsoluteIndex();
    const int h = FQ2->AbsoluteIndex();
    const QString a = QStringLiteral("((LaForm.Q1)  && (LaForm.Q1.value=='oui'))");
    const QString c = QStringLiteral("((LaForm.Q1)  && (LaForm.Q1.value=='non'))");
    // With Q1 at 'non', the first condition is false and the else branch empties and hides
    // question 2. With 'oui', or a third value such as 'autre', the cache condition is false, so
    // the first branch is taken and the zone is shown.
    const QStringList attendu{
        QString(),
        QStringLiteral("function verif_Q1_%1(LaForm,lescheck) {").arg(s),
        QStringLiteral(" var result = true"),
        QStringLiteral("if ((%1) || ((!%2)))").arg(a, c),
        QStringLiteral("  {"),
        QStringLiteral("    if ((!%1))").arg(c),
        QStringLiteral("    {"),
        QStringLiteral("ObjId = document.getElementById('IdxZone%1');").arg(h),
        QStringLiteral("     if (ObjId) {"),
        QStringLiteral("       ObjId.style.display=\"\""),
        QStringLiteral("     }"),
        QStringLiteral("    }"),
        QStringLiteral("  }"),
        QStringLiteral("  else"),
        QStringLiteral("  {"),
        QStringLiteral("    if (%1)").arg(c),
        QStringLiteral("    {"),
        QStringLiteral("ObjId = document.getElementById('IdxZone%1');").arg(h),
        QStringLiteral("    if (ObjId) {"),
        QStringLiteral("if (LaForm.Q2) {"),
        QStringLiteral("   LaForm.Q2.value = \"\""),
        QStringLiteral("   }"),
        QStringLiteral("       ObjId.style.display='none'"),
        QStringLiteral("     }"),
        QStringLiteral("    }"),
        QStringLiteral("  }"),
        QStringLiteral(" return result"),
        QStringLiteral(" }"),
    };
    EXPECT_EQ(Script(), attendu);
}

TEST_F(LiensScript, SourcesSansDestinationEcrite)
{
    EXPECT_TRUE(Script().isEmpty()); // no link: not even the empty line
    // An obligatory link alone writes no test, yet the source still gets its function, whose body
    // just returns true: five lines counting the empty one.
    Lien(FQ1, TTypeLiaison::tlObligatoire, QStringLiteral("oui"));
    EXPECT_EQ(Script(), (QStringList{QString(),
                                     QStringLiteral("function verif_Q1_%1(LaForm,lescheck) {").arg(FQ1->AbsoluteIndex()),
                                     QStringLiteral(" var result = true"), QStringLiteral(" return result"),
                                     QStringLiteral(" }")}));
}

// Values reach the script as data: a text cannot close its string, a
// decimal comma is a decimal point, anything else numeric is NaN.
TEST_F(LiensScript, ValeursDesTests)
{
    struct Cas
    {
        TObjetDV* source;
        QString valeur;
        TTypeOperateur op;
        QString attendu;
    };
    // Quotes are escaped for text, while numbers go in unquoted: "10,5" becomes 10.5. Text that is
    // no number becomes NaN, and since NaN equals nothing in JavaScript, that comparison is false
    // whatever the visitor enters.
    const QList<Cas> cas{
        {FQ1, QStringLiteral("l'an"), TTypeOperateur::toEgal, QStringLiteral("(LaForm.Q1)  && (LaForm.Q1.value=='l\\'an')")},
        {FQ3, QStringLiteral("10"), TTypeOperateur::toSuperieurEgal,
         QStringLiteral("(LaForm.Q3)  && (parseFloat(getValeurFlottant(LaForm.Q3))>=10)")},
        {FQ3, QStringLiteral("10,5"), TTypeOperateur::toSuperieurEgal,
         QStringLiteral("(LaForm.Q3)  && (parseFloat(getValeurFlottant(LaForm.Q3))>=10.5)")},
        {FQ3, QStringLiteral("1);alert(1"), TTypeOperateur::toEgal,
         QStringLiteral("(LaForm.Q3)  && (parseFloat(getValeurFlottant(LaForm.Q3))==NaN)")},
    };
    for (const Cas& c : cas) {
        // The item has neither source nor destination set: the source is passed separately, and
        // only the value and the operator matter to the condition.
        TLiaisonQuestItem lien;
        lien.SrceRepTxt = c.valeur;
        lien.SetTypeOperation(c.op);
        EXPECT_EQ(GetJvsTestLiaison(*c.source, lien), c.attendu) << c.valeur.toStdString();
    }
}

// In a page, the function enables the destination when the test holds and
// disables and clears it when not.
TEST_F(LiensScript, ActiveEtDesactiveDansLaPage)
{
    Lien(FQ1, TTypeLiaison::tlAutoriser, QStringLiteral("oui"));
    const QString fonction = QStringLiteral("verif_Q1_%1").arg(FQ1->AbsoluteIndex());
    // The generated script is inserted by the last arg() call, so a percent sign inside it cannot
    // be taken for a placeholder still to be filled.
    const QString page = QStringLiteral(
                             "<html><body><form name=\"MRLFLD\"><input name=\"Q1\"><input name=\"Q2\" value=\"x\">"
                             "</form><div id=\"IdxZone%1\"></div><script>"
                             "var tab=[];function SetTabQDisabled(o,d){tab.push(d);}\n%2\n</script></body></html>")
                             .arg(FQ2->AbsoluteIndex())
                             .arg(Script().join(u'\n'));
    // The function runs three times on the same form, with 'oui', 'non' and 'oui' again, so the
    // last run shows that disabling can be undone.
    const TResultatDom r = ExecuteDom(
        page, QStringLiteral("var f=document.MRLFLD;f.Q1.value='oui';%1(f,null);"
                             "var un=[f.Q2.disabled,f.Q2.value].join(',');"
                             "f.Q1.value='non';%1(f,null);"
                             "var deux=[f.Q2.disabled,f.Q2.value,f.Q2.style.backgroundColor].join(',');"
                             "f.Q1.value='oui';%1(f,null);un+'|'+deux+'|'+f.Q2.disabled+'|'+tab.join(',')")
                  .arg(fonction));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    // First run: enabled and "x" kept. Second: disabled, emptied and grey, #CCCCCC reading back as
    // rgb(204, 204, 204). Third: enabled again. The closing false,true,false is what
    // SetTabQDisabled received, one call per run.
    EXPECT_EQ(r.result, QStringLiteral("false,x|true,,rgb(204, 204, 204)|false|false,true,false"));
}
