// The form fields of a designer's page turned into questions of the
// document, and renamed after them.
#include <gtest/gtest.h>

#include "base/t_tagparser.h"
#include "base/ttag.h"
#include "base/ttagparserhtml.h"
#include "survey/document/documentessai.h"
#include "survey/scripts/importformulairehtml.h"

#include <QRegularExpression>

namespace {

// The text question comes with a later library; the import makes it by name.
class TDVTexte : public TObjetDVBase
{
public:
    DECLARE_CLASS_NAME(TDVTexte, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;
    bool IsObligatoire() const override { return false; }
    void SetIsObligatoire(bool) override {}
};

class ImportFormulaire : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterElementsEssai();
        RegisterObjetDV<TDVTexte>();
    }

    // Imports the page before the element at `position` (at the end
    // without one); the NAME of each field in page order.
    QStringList Importe(const QString& html, int position, bool miseAJour = false)
    {
        page.LoadFromString(html);
        ImporteChampsFormulaireHTML(&doc, page, position >= 0 ? doc.GetObjetDV(position) : nullptr,
                                    miseAJour);
        QStringList noms;
        for (int i = 0; i < page.Count(); ++i) {
            const TTag* t = page.GetTag(i);
            if (t->TypeTag() == TTypeTag::ttTag && t->IndexOfName(QStringLiteral("NAME")) >= 0)
                noms.append(t->GetValeur(QStringLiteral("NAME")));
        }
        return noms;
    }

    // Class and label of each element, answers included.
    QStringList Contenu() const
    {
        QStringList l;
        for (int i = 0; i < doc.Count() - 1; ++i) {
            const TObjetDV* e = doc.GetObjetDV(i);
            QString classe = e->ClassName();
            classe.remove(QRegularExpression(QStringLiteral("^TDV|^T")));
            l.append(classe + u':' + e->Libelle());
        }
        return l;
    }

    TLDVNode doc;
    TTagParserHTML page;
};

} // namespace

TEST_F(ImportFormulaire, TextInputsTakeTheirLabelFromTheWordsAfterThem)
{
    Construit(doc, "Q Q");
    const QStringList noms = Importe(QStringLiteral("<P>Âge <INPUT NAME=\"age\"> ans révolus</P>"
                                                    "<TEXTAREA NAME=\"avis\"></TEXTAREA>Fin <INPUT TYPE=text "
                                                    "NAME=\"age\">"),
                                     1);
    EXPECT_EQ(Contenu(), (QStringList{"QuestionEssai:Q", "Texte:ans révolus", "Texte:avis", "Texte:age",
                                      "QuestionEssai:Q"}));
    EXPECT_EQ(noms, (QStringList{"Q2", "Q3", "Q4"}));
    EXPECT_EQ(doc.GetObjetDV(1)->FieldName(), QStringLiteral("ans révolus"));
}

TEST_F(ImportFormulaire, RadioGroupsCheckboxesAndOtherFields)
{
    Construit(doc, "Q");
    const QStringList noms = Importe(
        QStringLiteral(
            "<INPUT TYPE=\"RADIO\" NAME=\"sexe\" VALUE=1><INPUT TYPE=\"RADIO\" NAME=\"sexe\" VALUE=2>"
            "<INPUT TYPE=\"RADIO\" NAME=\"sexe\" VALUE=3><INPUT TYPE=\" checkbox \" NAME=\"a\">"
            "<INPUT TYPE=\"CHECKBOX\" NAME=\"b\"><INPUT TYPE=\"SUBMIT\"><INPUT TYPE=\"HIDDEN\" NAME=\"h\">"
            "<SELECT NAME=\"pays\"><OPTION>France\n  "
            "métropolitaine</OPTION><OPTION>Belgique</OPTION></SELECT>"),
        -1);
    // One question of three answers for the radios, one per checkbox, and
    // every choice question ends with an empty answer.
    EXPECT_EQ(Contenu(), (QStringList{"QuestionEssai:Q", "Quali:sexe", "Reponse:Q2R1", "Reponse:Q2R2",
                                      "Reponse:Q2R3", "Reponse:", "Quali:a", "Reponse:aR1",
                                      "Reponse:", "Quali:b", "Reponse:bR1", "Reponse:", "Quali:pays",
                                      "Reponse:France métropolitaine", "Reponse:Belgique", "Reponse:"}));
    EXPECT_EQ(noms, (QStringList{"Q2R1", "Q2R1", "Q2R1", "Q3R1", "Q4R1", "{VIDE}", "h", "Q5R1"}));
}

TEST_F(ImportFormulaire, ExistingChoiceQuestionGainsTheRadios)
{
    Construit(doc, "Q C1 Q");
    doc.GetObjetDV(1)->SetFieldName(QStringLiteral("sexe"));
    Importe(QStringLiteral("<INPUT TYPE=RADIO NAME=sexe><INPUT TYPE=RADIO NAME=sexe>"), 3);
    const TObjetDV* quali = doc.GetObjetDV(1);
    ASSERT_EQ(quali->Count(), 4);
    EXPECT_EQ(quali->Fils(1)->Libelle(), QStringLiteral("Q2R2"));
    EXPECT_EQ(quali->Fils(2)->Libelle(), QStringLiteral("Q2R3"));
    EXPECT_TRUE(quali->Fils(3)->Libelle().isEmpty());
}

TEST_F(ImportFormulaire, UpdateRenamesAfterTheQuestionsAsTheyStand)
{
    Construit(doc, "Q O Q C2 Q");
    const QStringList noms =
        Importe(QStringLiteral("<INPUT NAME=x><INPUT TYPE=RADIO NAME=r><INPUT TYPE=RADIO NAME=r>"
                               "<INPUT TYPE=CHECKBOX NAME=c><TEXTAREA NAME=t></TEXTAREA>"),
                1, true);
    // Nothing made; the fields take the questions after the position in
    // order, the radios of one group the same one; past the last question a
    // field keeps its name.
    EXPECT_EQ(Contenu().size(), 7);
    EXPECT_EQ(noms, (QStringList{"Q2", "Q3R1", "Q3R1", "Q4R1", "t"}));
}
