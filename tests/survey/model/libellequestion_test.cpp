/*
 * Checks the HTML laid out around a question's label: the gap below it, the answer zone, the
 * information bubble, conditional display, and the bullet and mandatory symbol. DocumentLibelle
 * places a question with fixed answer markup in a fake document and ties it to a page, so the
 * tests can read both the generated lines and the start-up calls left on that page. Settings are
 * made on the question or the document first, then Libelle() generates the markup afresh. The last
 * test also covers links wrapped around an image.
 */
#include "fakedocumentdv.h"
#include "questionessai.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/puceslibelle.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "tests/support/outilsexternes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A question whose answers are one line of the test's choosing.
class TQuestionLibelle : public TQuestionEssai
{
public:
    DECLARE_CLASS_NAME(TQuestionLibelle, TQuestionEssai)
    using TQuestionEssai::TQuestionEssai;
    void GetRepresentSaisieHTML(TObject*, TStringList& TSL) override
    {
        // The two closing blanks are deliberate: the answer zone test expects them to be removed.
        TSL.Add(QStringLiteral("<input name=\"Q3\">  "));
    }
};

// Question 3 at index 12 of a document, label "Votre âge".
struct DocumentLibelle
{
    DocumentLibelle()
    {
        // Indices 0 to 11 go to plain elements, so the question gets 12. As it answers question 3,
        // names built from the index and names built from the number can be told apart.
        for (int i = 0; i < 12; ++i)
            document.Ajoute(CreateObjetDV<TObjetDV>(&document));
        question =
            static_cast<TQuestionLibelle*>(document.Ajoute(CreateObjetDV<TQuestionLibelle>(&document)));
        question->SetNoVulQuestion(3);
        question->SetLibelle(QStringLiteral("Votre âge"));
        // Without the span, the label is plain text that tests can compare directly.
        question->UseIdSpan = false;
        // The page must exist before the question is attached to it by its index, 0.
        pages.Add(std::make_unique<TDVPageHTML>());
        question->SetTLDVPageHTML(&pages, 0);
    }
    QStringList Libelle()
    {
        TStringList ts;
        question->GetHTMLLibelle(nullptr, ts);
        return ts.ToQStringList();
    }
    // The TD that holds the label.
    QString CelluleLibelle()
    {
        // Returns the first line holding the label, or an empty string if none does; the style
        // checks of the caller then fail.
        for (const QString& l : Libelle())
            if (l.contains(QStringLiteral("Votre âge")))
                return l;
        return {};
    }
    TFauxDocumentDV document;
    TLDVPageHTML pages;
    TQuestionLibelle* question;
};

} // namespace

TEST(LibelleQuestion, EcartsSousLeLibelle)
{
    struct Cas
    {
        qint32 ecartY;
        TTypeUniteEcartY unite;
        bool aCote;
        int br;
        QString style;
    };
    // A gap in lines gives one <br> more than its value: 2 gives 3. A gap in pixels gives no <br>
    // but a bottom padding: 6 gives 6px. Beside the answers, the right padding is 9px instead of
    // 4px. The closing quote in each expected style also proves that no further padding follows.
    const Cas cas[] = {
        {2, TTypeUniteEcartY::tueNbLigne, false, 3, "style=\"padding-left:4px;padding-right:4px;\""},
        {6, TTypeUniteEcartY::tuePixel, false, 0,
         "style=\"padding-left:4px;padding-right:4px;padding-bottom:6px\""},
        // Beside the answers: no gap below, the horizontal gap on the right.
        {2, TTypeUniteEcartY::tueNbLigne, true, 0, "style=\"padding-left:4px;padding-right:9px;\""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ecartY);
        // A new document for each case keeps the settings of one from reaching the next.
        DocumentLibelle d;
        d.question->SetEcartYApresLibelle(c.ecartY);
        d.question->SetUniteEcartYApresLibelle(c.unite);
        d.question->SetPosition(c.aCote);
        const QString cellule = d.CelluleLibelle();
        EXPECT_EQ(cellule.count(QLatin1String("<br>")), c.br) << cellule.toStdString();
        EXPECT_TRUE(cellule.contains(c.style)) << cellule.toStdString();
    }
}

TEST(LibelleQuestion, TableauEtZoneDesReponses)
{
    DocumentLibelle d;
    const QString html = d.Libelle().join(u'\n');
    EXPECT_TRUE(html.contains(QLatin1String("id=\"IdxTab12\""))) << html.toStdString();
    // Answers below the label, trailing blanks dropped, in their own zone.
    EXPECT_TRUE(html.contains(QLatin1String("<div id=\"IdxRepZone12\"><input name=\"Q3\"></div>")))
        << html.toStdString();
    EXPECT_LT(html.indexOf(QStringLiteral("Votre âge")), html.indexOf(QLatin1String("IdxRepZone12")));
    // No bubble appears by default; it takes the document's switch and an information text, both
    // set below.
    EXPECT_FALSE(html.contains(QLatin1String("onMouseOver")));

    // The information bubble, through the one escaped helper.
    d.document.FUseBulle = true;
    d.question->SetInformationQuestion(QStringLiteral("l'âge \"révolu\""));
    const QString avecBulle = d.Libelle().join(u'\n');
    EXPECT_TRUE(avecBulle.contains(QLatin1String("onMouseOut=\"ClosePopupHint()\"")))
        << avecBulle.toStdString();
    // Two layers of escaping show here: the apostrophe gets a backslash for the script string, and
    // the double quotes become &quot; for the attribute. The zone passed on is that of index 12.
    // The text stops after it, so further arguments may follow.
    EXPECT_TRUE(avecBulle.contains(
        QStringLiteral("onMouseOver=\"PopupHint('l\\'âge &quot;révolu&quot;','IdxZone12'")))
        << avecBulle.toStdString();
}

TEST(LibelleQuestion, AffichageConditionnel)
{
    DocumentLibelle d;
    d.question->SetAffichageConditionnel(true);
    // Conditions are filed under the question number, 3, not the index.
    d.document.FConditions.insert(3, QStringLiteral("Q1==\"1\""));
    const QStringList lignes = d.Libelle();
    ASSERT_FALSE(lignes.isEmpty());
    // The hidden field precedes the label's markup and carries the condition, with its quotes
    // escaped for the attribute. Its name uses the question number.
    EXPECT_EQ(lignes.first(),
              QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ3\" VALUE=\"Q1==&quot;1&quot;\">"));
    const TDVPageHTML& page = *d.pages.GetItem(0);
    EXPECT_TRUE(page.UseListeInit_Perso);
    ASSERT_EQ(page.ListeInit_Perso.Count(), 1);
    // The start-up call links the two names: the field numbered by question, TESTQ3, and the zone
    // numbered by index, IdxZone12.
    EXPECT_EQ(page.ListeInit_Perso[0], QStringLiteral("Init_MasquageZone(\"TESTQ3\",\"IdxZone12\")"));
    EXPECT_EQ(lignes.last(), QStringLiteral("<BR>")); // the element's line break follows
}

TEST(LibelleQuestion, SymboleObligatoireEtImages)
{
    QTemporaryDir dossier;
    DocumentLibelle d;
    d.document.FSymboleObligatoire = QStringLiteral("*");
    // The document's symbol has no effect until the question itself is mandatory; it then precedes
    // the label with a space.
    EXPECT_EQ(d.question->GetTextHTML(), QStringLiteral("Votre âge"));
    d.question->SetIsObligatoire(true);
    EXPECT_EQ(d.question->GetTextHTML(), QStringLiteral("* Votre âge"));

    // A picture symbol and an existing bullet get cells of their own.
    d.document.FSymboleObligatoire.clear();
    // The text symbol was cleared so that the picture alone marks the question. This picture is
    // not created by the test, whereas the bullet below is a real file, for which empty content is
    // enough.
    d.document.FImageSymboleObligatoire = QStringLiteral("C:\\images\\oblig.gif");
    const QString puce = dossier.filePath(QStringLiteral("puce.gif"));
    QFile f(puce);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    d.question->SetPuceQuestion(puce);
    d.question->SetUsePuceQuestion(true);
    const QString html = d.Libelle().join(u'\n');
    // Pictures are named without their folder, and the bullet comes before the mandatory symbol.
    EXPECT_TRUE(html.contains(QLatin1String("<IMG SRC=\"puce.gif\">"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QLatin1String("<IMG SRC=\"oblig.gif\" ALT=\"\">"))) << html.toStdString();
    EXPECT_LT(html.indexOf(QLatin1String("puce.gif")), html.indexOf(QLatin1String("oblig.gif")));

    EXPECT_EQ(GenLienImage(QStringLiteral("C:\\img\\son.gif"), QStringLiteral("D:\\sons\\q3.mp3")),
              QStringLiteral("<a href=\"q3.mp3\" target=\"_blank\"><IMG SRC=\"son.gif\" border=\"0\" "
                             "style=\"cursor:pointer\"></a>"));
    EXPECT_EQ(
        GenLienImage(QStringLiteral("son.gif"), QStringLiteral("http://x/q3.mp3")),
        QStringLiteral("<a href=\"http://x/q3.mp3\" target=\"_blank\"><IMG SRC=\"son.gif\" border=\"0\" "
                       "style=\"cursor:pointer\"></a>"));
}
