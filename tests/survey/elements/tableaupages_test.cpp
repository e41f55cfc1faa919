// What tables of questions write into generated pages: column counts and
// spacer tables, the standard grid, the constant-sum row, the layouts over N
// columns and of cursors, and the Flash view.
#include "base/webtext.h"
#include "documentelements.h"
#include "support/ecrivains.h"
#include "support/outilsexternes.h"
#include "survey/document/tlaffconditem.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/elements/colonnestableau.h"
#include "survey/elements/largeurzeropolice.h"
#include "survey/elements/scriptsobligation.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvmasquezone.h"
#include "survey/model/popuphint.h"
#include "survey/model/puceslibelle.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tlobjpropflash.h"
#include "survey/scripts/scriptscommuns.h"
#include "survey/scripts/scriptstableaux.h"
#include "survey/scripts/scriptsvaleurs.h"

#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A question whose cells are easy to find: its answer cell holds its field
// "<INPUT NAME="Qn">", its label cell its label.
class TElementCellule : public TQuestionEssai
{
public:
    DECLARE_CLASS_NAME(TElementCellule, TQuestionEssai)
    using TQuestionEssai::TQuestionEssai;
    void GetRepresentSaisieHTML(TObject*, TStringList& TSL) override
    {
        // The field name carries the question number, not the element index. In a table at index
        // 10 whose first two questions stand at 11 and 12, the cells hold Q1 and Q2.
        TSL.Add(QStringLiteral("<INPUT NAME=\"Q%1\">").arg(NoVulQuestion()));
    }
};

// A closed question with a presentation and an answer count of its own.
class TQualiColonnes : public TDVQuali
{
public:
    // The fields stand in for what a real closed question works out from its own data, so a test
    // can set the presentation, the answer count, the cursor picture or the enriched link
    // directly. The HTML methods write short markers that can be searched for in a page.
    DECLARE_CLASS_NAME(TQualiColonnes, TDVQuali)
    using TDVQuali::TDVQuali;
    quint8 NumeroPresentation() const override { return FPresentation; }
    qint32 NbReponsesReelles() const override { return FNbReponses; }
    void GetRepresentSaisieHTML(TObject*, TStringList& TSL) override
    {
        TSL.Add(QStringLiteral("<INPUT NAME=\"Q%1\">").arg(NoVulQuestion()));
    }
    // Its header: the label column, then one "H<index>_<answer>" per answer.
    bool GetColonneTableau(TObject*, TObjTableauHTML& ObjTableau, int& ACol, int& ARow) override
    {
        ObjTableau.MakeCellule(ACol, ARow)->Html = QStringLiteral("&nbsp;");
        // ACol is raised before each cell is made, so it comes back on the last cell filled and
        // not past it. Starting at column 0 with two answers, the cells are 0, 1 and 2 and ACol
        // ends at 2.
        for (int k = 1; k <= FNbReponses; ++k)
            ObjTableau.MakeCellule(++ACol, ARow)->Html = QStringLiteral("H%1_%2").arg(AbsoluteIndex()).arg(k);
        return true;
    }
    QString GetHiddenNameHTML() override { return QStringLiteral("<h%1>").arg(NoVulQuestion()); }
    QString GetReponseHtmlUne(int Index) override
    {
        // Index counts from 0 while the marker counts from 1: index 0 of question 2 gives
        // "<r2_1>", the text the template tests look for.
        return QStringLiteral("<r%1_%2>").arg(NoVulQuestion()).arg(Index + 1);
    }
    QString ImageCurseurHorizontal() const override { return FImageCurseur; }
    bool IsQuestLiaisEnrichit() const override { return FEnrichit; }
    bool FEnrichit = false;
    QString FImageCurseur;
    // The defaults matter to tests that set nothing: presentation 1 counts as boxes, and two
    // answers make a header of three cells with the label column.
    quint8 FPresentation = 1;
    qint32 FNbReponses = 2;
};

// A numeric question whose compulsory state and length of bounds are set by the test. The
// constant-sum row reads both: the first ends up in its script call, the second in the width of
// its total.
class TQuantiBornes : public TDVQuanti
{
public:
    DECLARE_CLASS_NAME(TQuantiBornes, TDVQuanti)
    using TDVQuanti::TDVQuanti;
    bool IsObligatoire() const override { return FObligatoire; }
    qint32 LongueurMinMax() const override { return FLongueur; }
    bool FObligatoire = false;
    qint32 FLongueur = 3;
};

// Holds one document and two pages for each test. Page lists are appended to, so a test that
// writes twice clears the lists it compares in between. The document also grows with each added
// element, which is why some tests build a local one instead.
class TableauPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterElementsPage();
        // The three test classes have to be registered before a test asks for them by name through
        // CreeElementPage.
        RegisterObjetDV<TElementCellule>();
        RegisterObjetDV<TQualiColonnes>();
        RegisterObjetDV<TQuantiBornes>();
        // The width of a digit is fixed at 0 so that the sizes written don't depend on the fonts
        // of the machine. ConstantSumRow puts its own measure in place.
        SetMesureLargeurZero([](const TFont&) { return 0.0; });
        pages = std::make_unique<TLDVPageHTML>();
        for (int i = 0; i < 2; ++i) {
            pages->Add(std::make_unique<TDVPageHTML>());
            // Pages are reached by index from 0 but numbered from 1, so Ecrit(10, 1) writes into
            // the page whose number is 2.
            pages->GetItem(i)->NoPage = i + 1;
        }
    }
    // The measure is set through a free function and would outlive the fixture, so it is taken
    // away again for the tests that follow.
    void TearDown() override { SetMesureLargeurZero({}); }

    // Elements by class name, then the refresh walk.
    void Construit(const QStringList& classes)
    {
        // The class name serves as the element's name too. Elements are added behind those the
        // document already holds, so index positions follow from the order of the names, and Maj
        // runs after the last one is in place.
        for (const QString& c : classes)
            doc.AddObjetDV(CreeElementPage(doc, c, c));
        doc.Maj();
    }
    // Ten inserted texts, so that the table sits at index 10.
    static QStringList Avant() { return QStringList(10, QStringLiteral("TDVInsertTexte")); }
    template <class T> T* A(int i) { return ElementA<T>(doc, i); }

    TDVPageHTML& Page(int i = 0) { return *pages->GetItem(i); }
    // Writes the table into page `page` (0-based); answers the index reached.
    int Ecrit(int indexTableau, int page = 0)
    {
        // The index answered is that of the last element the table took in, normally its end: a
        // table at 10 with two questions gives 13. A loop over the document therefore goes on at
        // the answer plus one.
        int index = indexTableau;
        return doc.GetObjetDV(indexTableau)
            ->GetHTML2(&doc, pages.get(), page, nullptr, nullptr, false, index);
    }
    // The lines are joined with line breaks, so a search can also span neighbouring lines, as for
    // the empty header row in GridVariants.
    QString Corps(int page = 0) { return Page(page).CorpsHTML.ToQStringList().join(u'\n'); }

    TLDVNode doc;
    std::unique_ptr<TLDVPageHTML> pages;
};

QString Police(const TFont& police, const QString& texte)
{
    // Expected texts go through the same formatting function as the page, so the grid tests check
    // which font is used and where, not the font markup itself.
    return FormatTextePoliceHTML(police, texte);
}

} // namespace

TEST_F(TableauPages, ColumnCountsAndSpacerTables)
{
    struct Cas
    {
        const char* nom;
        QList<QPair<int, int>> questions; // presentation, answers
        int colonnes;
    };
    // When a list comes first, the count is taken from a later question with boxes, here the 5 of
    // the third. With presentations 0, 7 and 9 alone it is 2. When boxes come first their own
    // count stands: 3, although the next question has 5.
    const Cas cas[] = {
        {"list first, then 3 and 5 boxes", {{0, 4}, {1, 3}, {3, 5}}, 5},
        {"lists and cursors only", {{0, 6}, {7, 4}, {9, 8}}, 2},
        {"boxes first: its own count", {{1, 3}, {1, 5}}, 3},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TLDVNode d;
        d.AddObjetDV(CreeElementPage(d, QStringLiteral("TDVDebTableau")));
        for (const auto& [presentation, reponses] : c.questions) {
            auto q = CreeElementPage(d, QStringLiteral("TQualiColonnes"));
            // The fields are set while the local pointer still owns the question; after the move
            // below, the document holds it.
            static_cast<TQualiColonnes*>(q.get())->FPresentation = static_cast<quint8>(presentation);
            static_cast<TQualiColonnes*>(q.get())->FNbReponses = reponses;
            d.AddObjetDV(std::move(q));
        }
        d.AddObjetDV(CreeElementPage(d, QStringLiteral("TDVFinTableau")));
        d.Maj();
        EXPECT_EQ(GetNbColonnesTableau(*ElementA<TDVDebTableau>(d, 0)), c.colonnes);
    }

    // A chain of three tables of 5, 4 and 3 columns.
    QStringList classes;
    for (int n : {5, 4, 3}) {
        classes << QStringLiteral("TDVDebTableau");
        for (int i = 0; i < 2; ++i)
            classes << QStringLiteral("TQualiColonnes");
        classes << QStringLiteral("TDVFinTableau");
        Q_UNUSED(n);
    }
    for (const QString& c : classes)
        doc.AddObjetDV(CreeElementPage(doc, c));
    const int tailles[] = {5, 4, 3};
    for (int t = 0; t < 3; ++t) {
        // A table takes four places, start, two questions and end, so the first questions are at
        // 1, 5 and 9. The second question of a table keeps its two answers and has no effect,
        // since the first one has boxes.
        A<TQualiColonnes>(t * 4 + 1)->FNbReponses = tailles[t];
        // The first table has no table before it, so the link is set on those at 4 and 8. It is
        // set before Maj, like the other links in these tests.
        if (t > 0)
            A<TDVDebTableau>(t * 4)->SetLieAvecLeTabPrec(true);
    }
    doc.Maj();
    // The count runs over the whole chain from its head: 5 + 4 + 3.
    EXPECT_EQ(GetNbColonnesTableauxLies(*A<TDVDebTableau>(0)), 12);

    // The first argument picks the alignment: 3 writes no ALIGN and 1 centres. The first flag
    // makes the width a percentage, the last one leaves the background out. The colour has red in
    // its low byte, so 0xFF is written as FF0000.
    EXPECT_EQ(
        GenTableVide(3, 4, 100, true, 0xFF, true),
        QStringLiteral("<TABLE WIDTH=\"100%\" HEIGHT=\"4\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\">"
                       "<TR><TD></TD></TR></TABLE>"));
    EXPECT_EQ(
        GenTableVide(1, 1, 30, false, 0xFF, false),
        QStringLiteral("<TABLE WIDTH=\"30\" HEIGHT=\"1\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\" "
                       "bgcolor=\"FF0000\" ALIGN=\"CENTER\"><TR><TD></TD></TR></TABLE>"));
    // Alignment 2 stands for the right, and the picture's folder is dropped from the address.
    EXPECT_EQ(GenTableImage(2, 100, true, QStringLiteral("C:\\img\\trait.gif")),
              QStringLiteral(
                  "<TABLE WIDTH=\"100%\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\" ALIGN=\"RIGHT\">"
                  "<TR><TD><IMG SRC=\"trait.gif\"></TD></TR></TABLE>"));
    EXPECT_EQ(AlignementPuce(0), QStringLiteral("top"));
    EXPECT_EQ(AlignementPuce(2), QStringLiteral("bottom"));
    // A value outside the known positions falls back to the middle.
    EXPECT_EQ(AlignementPuce(7), QStringLiteral("middle"));
}

// Pins the full output of the plain layout line by line, then the scripts gathered on the page.
// The table is at 10, its questions at 11 and 12, its end at 13, and the closing question at 14
// stays out of it.
TEST_F(TableauPages, StandardGrid)
{
    Construit(Avant() << QStringLiteral("TDVDebTableau") << QStringLiteral("TElementCellule")
                      << QStringLiteral("TElementCellule") << QStringLiteral("TDVFinTableau")
                      << QStringLiteral("TQuestionEssai"));
    auto* t = A<TDVDebTableau>(10);
    t->SetTitreTab(QStringLiteral("Vos achats"));
    t->UseCouleurLigne = true;
    t->CouleurLignePaire = 0xEEEEEE;
    t->Rotation = true;
    // Red again, with its value in the low byte; the separators below show it as FF0000.
    t->LigneSeparationColor = 0x0000FF;
    // One question of the two is made compulsory, so the check of the table has to name the zone
    // of question 12 and leave out that of 11.
    A<TElementCellule>(12)->FObligatoire = true;
    for (int i : {11, 12})
        A<TElementCellule>(i)->SetLibelle(QStringLiteral("Ligne %1").arg(i));
    doc.Maj();

    EXPECT_EQ(Ecrit(10), 13);
    const TFont& police = *t->Font;
    // Two fonts meet in this grid: the title uses the table's own, the labels of the rows use the
    // document's answer font.
    const TFont& reponse = doc.OptionDoc().PoliceRep;
    const QString ligneRouge =
        QStringLiteral("<TABLE WIDTH=\"100%\" HEIGHT=\"1\" cellpadding=\"0\" cellspacing=\"0\" "
                       "border=\"0\" bgcolor=\"FF0000\" ALIGN=\"CENTER\"><TR><TD></TD></TR></TABLE>");
    // The order is title row, gap row, header row, then a separator before each question's row and
    // one more after the last, which makes three separators for two questions. The separator rows
    // carry dvssep and no line id, and the rotation call below names the question rows alone.
    const QStringList attendu = {
        QStringLiteral("<DIV id=\"IdxZone10\">"),
        QString(),
        QStringLiteral("<TABLE CELLPADDING=\"1\" CELLSPACING=\"2\" ID=\"TB_10\">"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD colspan=\"2\">") + Police(police, t->GetTextHTML()) + QStringLiteral("</TD>"),
        QStringLiteral("</TR>"),
        QStringLiteral("<TR dvssep=\"1\">"),
        QStringLiteral(
            "<TD colspan=\"2\"><TABLE WIDTH=\"100%\" HEIGHT=\"1\" cellpadding=\"0\" cellspacing=\"0\" "
            "border=\"0\" ALIGN=\"CENTER\"><TR><TD></TD></TR></TABLE></TD>"),
        QStringLiteral("</TR>"),
        // No closed question heads the table: its header row stays empty.
        QStringLiteral("<TR>"),
        QStringLiteral("</TR>"),
        QStringLiteral("<TR dvssep=\"1\">"),
        QStringLiteral("<TD colspan=\"2\">") + ligneRouge + QStringLiteral("</TD>"),
        QStringLiteral("</TR>"),
        QStringLiteral("<TR ID=\"line_10_11\">"),
        QStringLiteral("<TD align=\"left\">") + Police(reponse, A<TElementCellule>(11)->GetTextHTML()) +
            QStringLiteral("</TD>"),
        QStringLiteral("<TD><INPUT NAME=\"Q1\"></TD>"),
        QStringLiteral("</TR>"),
        QStringLiteral("<TR dvssep=\"1\">"),
        QStringLiteral("<TD colspan=\"2\">") + ligneRouge + QStringLiteral("</TD>"),
        QStringLiteral("</TR>"),
        QStringLiteral("<TR ID=\"line_10_12\">"),
        QStringLiteral("<TD align=\"left\">") + Police(reponse, A<TElementCellule>(12)->GetTextHTML()) +
            QStringLiteral("</TD>"),
        QStringLiteral("<TD><INPUT NAME=\"Q2\"></TD>"),
        QStringLiteral("</TR>"),
        QStringLiteral("<TR dvssep=\"1\">"),
        QStringLiteral("<TD colspan=\"2\">") + ligneRouge + QStringLiteral("</TD>"),
        QStringLiteral("</TR>"),
        QStringLiteral("</TABLE>"),
        QStringLiteral("<BR>"),
        QStringLiteral("</DIV>"),
    };
    EXPECT_EQ(Page().CorpsHTML.ToQStringList(), attendu);
    // The even colour set above comes first, and white stands for the other rows. The flags on the
    // pages checked below tell that rotation and line colours are in use.
    EXPECT_EQ(
        Page().ListeTableCouleurLigne.ToQStringList(),
        QStringList{QStringLiteral("TableLineColor('TB_10','EEEEEE','FFFFFF',true,false,'FFFFFF',false)")});
    EXPECT_EQ(Page().ListeRotations.ToQStringList(),
              QStringList{QStringLiteral("RotationTbl(['line_10_11','line_10_12']);")});
    EXPECT_TRUE(pages->Rotation);
    EXPECT_TRUE(pages->UseCouleurLigne);
    EXPECT_EQ(Page().TSLOblig.ToQStringList(),
              QStringList{QStringLiteral("VerifTabOblig(\"TB_10\",new Array(\"%1\"));")
                              .arg(A<TElementCellule>(12)->GetNomZoneObligatoire())});
    // The three lists are also given to node as script. The exact comparisons come first, so they
    // have been made even where node is not installed.
    for (const TStringList* l : {&Page().ListeTableCouleurLigne, &Page().ListeRotations, &Page().TSLOblig}) {
        SKIP_SANS_OUTIL("node");
        EXPECT_EQ(ErreurNodeCheck(QStringLiteral("function TableLineColor(){}function RotationTbl(){}") +
                                  QStringLiteral("function VerifTabOblig(){}\n") +
                                  l->ToQStringList().join(u'\n')),
                  QString());
    }
}

// Covers what changes the plain grid: no title, a width in percent, an inactive row, and
// conditions on columns, which show up in the designer's preview.
TEST_F(TableauPages, GridVariants)
{
    // A blank title: no title row and no gap, but the table attributes; a
    // first question that is not a closed one, numeric or not, leaves the
    // header row empty.
    for (const char* premiere : {"TElementCellule", "TQuantiBornes"}) {
        SCOPED_TRACE(premiere);
        // Both passes write into the same page, so the lines of the first one are dropped. The
        // document is local for the same reason: the fixture's would keep the elements of the
        // first pass.
        Page().CorpsHTML.Clear();
        TLDVNode d;
        for (const char* c : {"TDVDebTableau", premiere, "TDVFinTableau", "TQuestionEssai"})
            d.AddObjetDV(CreeElementPage(d, QString::fromLatin1(c)));
        d.Maj();
        auto* t = ElementA<TDVDebTableau>(d, 0);
        // A title made of blanks counts as no title.
        t->SetTitreTab(QStringLiteral("  "));
        t->CheckTTab = true;
        t->TailleTableau = 80;
        t->UseLigneSeparation = false;
        int index = 0;
        // Called directly because Ecrit works on the fixture's document, while this table belongs
        // to the local one.
        t->GetHTML2(&d, pages.get(), 0, nullptr, nullptr, false, index);
        const QString corps = Corps();
        EXPECT_TRUE(corps.contains(
            QStringLiteral("<TABLE WIDTH=80% CELLPADDING=\"1\" CELLSPACING=\"2\" ID=\"TB_0\">")))
            << corps.toStdString();
        // The title row, its gap and the separators are the rows that span the columns. With a
        // blank title and separators off, no colspan may be left.
        EXPECT_FALSE(corps.contains(QStringLiteral("colspan")));
        // The empty header row, then the question's row.
        EXPECT_TRUE(corps.contains(QStringLiteral("ID=\"TB_0\">\n<TR>\n</TR>\n<TR ID=\"line_0_1\">")))
            << corps.toStdString();
    }
    // Inactive rows are hidden without an id; column conditions in editing mode.
    Construit(Avant() << QStringLiteral("TDVDebTableau") << QStringLiteral("TElementCellule")
                      << QStringLiteral("TElementCellule") << QStringLiteral("TDVFinTableau")
                      << QStringLiteral("TQuestionEssai"));
    // The inactive question keeps its place in the grid as a hidden row. Without an id of the form
    // line_10_11, scripts that go by row ids don't reach it.
    A<TElementCellule>(11)->SetInactif(true);
    auto* t = A<TDVDebTableau>(10);
    // Three conditions hang on question 12, one for each column. Destinations are column numbers
    // counted from 1, not element indexes, hence k + 1. The list takes over each condition once it
    // is filled in.
    for (int k = 0; k < 3; ++k) {
        auto condition = std::make_unique<TAffCondItem>(&t->AffCondCol());
        condition->SetObjIndexSrce(doc.GetObjetDV(12));
        condition->ForceSetIndexDest(k + 1);
        t->AffCondCol().Add(std::move(condition));
    }
    Ecrit(10);
    QString corps = Corps();
    EXPECT_TRUE(corps.contains(QStringLiteral("<TR style=\"display:none\">"))) << corps.toStdString();
    EXPECT_FALSE(corps.contains(QStringLiteral("line_10_11")));
    EXPECT_TRUE(corps.contains(QStringLiteral("line_10_12")));

    // In the preview mode each condition on a column leaves a hidden field named after the table's
    // index and the column, with its value already set to 1 instead of an expression.
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuApercuEdition;
    Page().CorpsHTML.Clear();
    Ecrit(10);
    corps = Corps();
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(corps.contains(
            QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQTab10_%1\" VALUE=\"1\">").arg(k)))
            << corps.toStdString();
}

// Follows the total of a table whose numeric answers must add up: first to a fixed 100, then to
// the answer of a question on another page. The call written for the script and the cell showing
// the sum are checked in both forms.
TEST_F(TableauPages, ConstantSumRow)
{
    // Q7 on page 1, the table at index 10 on page 2.
    Construit(QStringList{QStringLiteral("TQuantiBornes"), QStringLiteral("TDVSautDePage")} +
              QStringList(8, QStringLiteral("TDVInsertTexte")) +
              QStringList{QStringLiteral("TDVDebTableau"), QStringLiteral("TQuantiBornes"),
                          QStringLiteral("TQuantiBornes"), QStringLiteral("TDVFinTableau"),
                          QStringLiteral("TQuestionEssai")});
    auto* t = A<TDVDebTableau>(10);
    t->UseRepartition = true;
    t->UseLigneSeparation = false;
    t->SetTitreTab(QString());
    // The numbers are set by hand after Maj so that field names can't be mistaken for indexes: the
    // element at 0 is Q7, those at 11 and 12 are Q4 and Q5.
    A<TQuantiBornes>(0)->SetNoVulQuestion(7);
    A<TQuantiBornes>(11)->SetNoVulQuestion(4);
    A<TQuantiBornes>(12)->SetNoVulQuestion(5);
    for (int i : {11, 12})
        A<TQuantiBornes>(i)->FObligatoire = true;

    Ecrit(10, 1);
    // The total is 100, as no question provides it, so the name at the end is empty. The first
    // flag is true because both questions of the table are compulsory; the second tells whether
    // the total comes from a question.
    EXPECT_EQ(Page(1).ListeInit_Perso.ToQStringList(),
              QStringList{
                  QStringLiteral("Add_ElementRepart(\"repart_10\",new Array(\"Q4\",\"Q5\"),100,2,true,false,"
                                 "\"\")")});
    EXPECT_TRUE(Page(1).UseRepartition);
    // With a digit measured at 0, the cell of the sum is 50 wide. The unit follows in a span of
    // its own.
    const QString seul = QStringLiteral("<span id=\"repart_10\" class=\"fontunitmarl\" "
                                        "style=\"width:50;text-align:right\">&nbsp;</span>");
    EXPECT_TRUE(Corps(1).contains(seul + QStringLiteral("<span class=\"fontunitmarl\">&nbsp;%</span>")))
        << Corps(1).toStdString();

    // The total from Q7 on page 1; bounds of 6 characters measured at 8
    // pixels a digit; no unit.
    t->UseValeurRepartitionQuestion = true;
    // The source is given by its index in the document; the number 7 appears only in what is
    // written.
    t->SetIdxValeurRepartitionQuestion(0);
    t->UniteRepartition.clear();
    // One optional question is enough to turn the compulsory flag of the call to false.
    A<TQuantiBornes>(12)->FObligatoire = false;
    A<TQuantiBornes>(11)->FLongueur = 6;
    // The longer bound now takes 6 x 8 = 48 pixels, and the cell is expected at 60, so the
    // measured digits lead to a wider cell than the 50 above.
    SetMesureLargeurZero([](const TFont&) { return 8.0; });
    // Written twice, the hidden field of Q7 is there once.
    for (int fois = 0; fois < 2; ++fois) {
        // TSLHiddenName is left as it is on purpose of the comparison below: a second write must
        // find Q7's field in the list and not add it again.
        Page(1).ListeInit_Perso.Clear();
        Page(1).CorpsHTML.Clear();
        Ecrit(10, 1);
    }
    EXPECT_EQ(Page(1).ListeInit_Perso.ToQStringList(),
              QStringList{
                  QStringLiteral("Add_ElementRepart(\"repart_10\",new Array(\"Q4\",\"Q5\"),100,2,false,true,"
                                 "\"Q7\")")});
    // Q7 is asked on page 1, so page 2 carries it as a hidden field for the script call that names
    // it.
    EXPECT_EQ(Page(1).TSLHiddenName.ToQStringList(),
              QStringList{QStringLiteral("<input type=\"hidden\" name=\"Q7\">")});
    // Either ending is accepted after the span, a closing FONT or another tag. The check that
    // follows makes sure no unit is written once it has been emptied.
    EXPECT_TRUE(
        Corps(1).contains(QStringLiteral("<span id=\"repart_10\" class=\"fontunitmarl\" "
                                         "style=\"width:60;text-align:right\">&nbsp;</span></FONT>")) ||
        Corps(1).contains(QStringLiteral("style=\"width:60;text-align:right\">&nbsp;</span><")))
        << Corps(1).toStdString();
    EXPECT_FALSE(Corps(1).contains(QStringLiteral("&nbsp;%")));
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(QStringLiteral("function Add_ElementRepart(){}\n") +
                              Page(1).ListeInit_Perso.ToQStringList().join(u'\n')),
              QString());
}

// Seven questions are spread over 3 columns, so a row holds cells of several questions and ids go
// by row and column number instead of element index. The table ends at 18.
TEST_F(TableauPages, OverNColumnsWithSorting)
{
    Construit(Avant() << QStringLiteral("TDVDebTableau") << QStringList(7, QStringLiteral("TElementCellule"))
                      << QStringLiteral("TDVFinTableau") << QStringLiteral("TQuestionEssai"));
    auto* t = A<TDVDebTableau>(10);
    t->UseSurNbColonne = true;
    t->SurNbColonne = 3;
    t->UseLigneSeparation = false;
    t->SetTitreTab(QString());
    t->TypeTriCol = TTypeTriChaine::ttcAlpha;
    t->TriCol = 2;
    for (int i = 11; i <= 17; ++i)
        A<TElementCellule>(i)->SetLibelle(QStringLiteral("L%1").arg(i));
    EXPECT_EQ(Ecrit(10), 18);
    const QStringList lignes = Page().CorpsHTML.ToQStringList();
    QList<int> cellules;
    QStringList entetes;
    for (const QString& l : lignes) {
        // Rows and cells are matched by prefix, as they may carry attributes. A cell is counted
        // for the latest row, and the test for an empty list keeps last() from being called before
        // a row has been seen.
        if (l.startsWith(QLatin1String("<TR")))
            cellules.append(0);
        else if (l.startsWith(QLatin1String("<TD")) && !cellules.isEmpty())
            ++cellules.last();
        if (l.startsWith(QLatin1String("<TD")) && l.contains(QLatin1String(">L1")))
            entetes.append(l);
    }
    // The header of the first three labels, then rows of 3, 3 and 1.
    EXPECT_EQ(cellules, (QList<int>{0, 3, 3, 3, 1})) << lignes.join(u'\n').toStdString();
    // The labels run from L11 to L17, yet three of them appear: the header is made from the first
    // three questions.
    EXPECT_EQ(entetes.size(), 3);
    // The sorting call gets one pair for each of the three columns, a line id with the id of a
    // cell, whatever the number of questions.
    EXPECT_EQ(Page().ListeRotations.ToQStringList(),
              QStringList{QStringLiteral("SortTbl([[\"line_10_1\",\"col_10_1\"],[\"line_10_2\",\"col_10_2\"],"
                                         "[\"line_10_3\",\"col_10_3\"]]);")});
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(QStringLiteral("function SortTbl(){}\n") + Page().ListeRotations.Strings(0)),
              QString());
}

// Four cursor questions are written side by side: four fields, four cells of the same width, and
// one empty row that spans the four columns, in three rows altogether.
TEST_F(TableauPages, CursorGrid)
{
    Construit(Avant() << QStringLiteral("TDVDebTableau") << QStringList(4, QStringLiteral("TQualiColonnes"))
                      << QStringLiteral("TDVFinTableau") << QStringLiteral("TQuestionEssai"));
    for (int i = 11; i <= 14; ++i) {
        // Both settings are needed for the cursor layout here: the cursor switch of the question
        // and a presentation that is a cursor.
        A<TQualiColonnes>(i)->FCurseur = true;
        A<TQualiColonnes>(i)->FPresentation = 7;
    }
    A<TDVDebTableau>(10)->UseAutomaticCurseurHTML = true;
    EXPECT_EQ(Ecrit(10), 15);
    const QStringList l = Page().CorpsHTML.ToQStringList();
    EXPECT_EQ(l.filter(QStringLiteral("<INPUT NAME=")).size(), 4);
    EXPECT_EQ(l.filter(QStringLiteral("<td colspan=\"4\">&nbsp;</td>")).size(), 1);
    EXPECT_EQ(l.filter(QStringLiteral("<TD align=\"center\" width=\"100\">")).size(), 4);
    EXPECT_EQ(l.filter(QStringLiteral("<TR")).size(), 3) << l.join(u'\n').toStdString();
    EXPECT_TRUE(Page().UseCurseurs);

    // A cursor drawn without its own picture takes its bar's width.
    QTemporaryDir dossier;
    // The picture has to be a real file with a known width, because the cell's width is read from
    // it: 37 pixels, against 100 for the cells without a picture.
    QImage barre(37, 5, QImage::Format_RGB32);
    barre.fill(Qt::white);
    ASSERT_TRUE(barre.save(dossier.filePath(QStringLiteral("barre.png"))));
    // Only this question changes its presentation, so a single cell may take the new width.
    A<TQualiColonnes>(12)->FPresentation = 10;
    A<TQualiColonnes>(12)->FImageCurseur = dossier.filePath(QStringLiteral("barre.png"));
    Page().CorpsHTML.Clear();
    Ecrit(10);
    EXPECT_EQ(
        Page().CorpsHTML.ToQStringList().filter(QStringLiteral("<TD align=\"center\" width=\"37\">")).size(),
        1);
}

// The table becomes a movie fed by an XML file. The test checks that file, the call that starts
// the movie, the hidden fields for the answers and the object in the page.
TEST_F(TableauPages, FlashView)
{
    QTemporaryDir dossier;
    // The XML file is written next to the document's file, so the document gets a path in the
    // temporary folder before the table is written.
    doc.SetFichier(dossier.filePath(QStringLiteral("enq.qst")));
    Construit(Avant() << QStringLiteral("TDVDebTableau") << QStringLiteral("TQualiColonnes")
                      << QStringLiteral("TQualiColonnes") << QStringLiteral("TDVFinTableau")
                      << QStringLiteral("TQuestionEssai"));
    QFile film(dossier.filePath(QStringLiteral("puzzle.swf")));
    ASSERT_TRUE(film.open(QIODevice::WriteOnly));
    // The movie can stay empty, since the page refers to it by its file name.
    film.close();
    auto* t = A<TDVDebTableau>(10);
    t->UseFlash = true;
    t->ModeleFlash = film.fileName();
    t->SetTitreTab(QStringLiteral("Rangez <vos> \"achats\" & co"));
    // The height written is the movie's plus both margins, 300 + 10 + 5 = 315, in the XML as well
    // as in the page. The width stays 400.
    t->PropFlash().WidthFlash = 400;
    t->PropFlash().HeightFlash = 300;
    t->PropFlash().MarginTop = 10;
    t->PropFlash().HauteurMarge = 5;
    // The numbers 4 and 5 return in the XML, in the list "Q4;Q5" of the call and in the answer
    // fields such as Q4R1, while the file and the movie are named after the table's index 10.
    A<TQualiColonnes>(11)->SetNoVulQuestion(4);
    A<TQualiColonnes>(12)->SetNoVulQuestion(5);
    EXPECT_EQ(Ecrit(10), 13);

    QFile xml(dossier.filePath(QStringLiteral("flash_10.xml")));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    // The title's angle brackets, quotes and ampersand have to be escaped, as it stands in an
    // attribute. The empty string at the end means that the last line is closed by a line break
    // too.
    EXPECT_EQ(QString::fromUtf8(xml.readAll()).split(QLatin1String("\r\n")),
              (QStringList{
                  QStringLiteral("<PUZZLE>"), QStringLiteral("<PARAMETRES>"),
                  QStringLiteral("<PARAM largeur=\"400\" hauteur=\"315\""),
                  QStringLiteral("titreQuestion=\"Rangez &lt;vos&gt; &quot;achats&quot; &amp; co\""),
                  QStringLiteral(" repListeSelect=\"true\" imageDeFond=\"\" fctRetour=\"ReponseSelect\" />"),
                  QStringLiteral("</PARAMETRES>"), QStringLiteral("<Questions>"),
                  QStringLiteral("\t<IMAGE  src=\"\" question=\"4\" ></IMAGE>"),
                  QStringLiteral("\t<IMAGE  src=\"\" question=\"5\" ></IMAGE>"),
                  QStringLiteral("</Questions>"), QStringLiteral("<LISTE_IMAGE>"),
                  QStringLiteral("</LISTE_IMAGE>"), QStringLiteral("</PUZZLE>"), QString()}));
    EXPECT_EQ(Page().ListeInit_Flash.ToQStringList(),
              QStringList{QStringLiteral("init_flashTab(\"flash_10\",\"flash_10.xml\",\"Q4;Q5\",1);")});
    const QString corps = Corps();
    EXPECT_TRUE(corps.contains(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"Q4R1\" value=\"\">")));
    EXPECT_TRUE(
        corps.contains(QStringLiteral("id=\"flash_10\" height=\"315\" width=\"400\" data=\"puzzle.swf\">")));
    // The movie layout must not open the table's zone a second time, as its id has to be unique in
    // the page.
    EXPECT_EQ(corps.count(QStringLiteral("id=\"IdxZone10\"")), 1);
    EXPECT_TRUE(Page().UseFlash);
    SKIP_SANS_OUTIL("xmllint");
    EXPECT_EQ(ErreurXmllint(xml.fileName()), QString());
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(
        ErreurNodeCheck(QStringLiteral("function init_flashTab(){}\n") + Page().ListeInit_Flash.Strings(0)),
        QString());
}

// The movie's file is the generation's: whatever stands under its name,
// nothing is written through it and the generation stops, naming it.
TEST_F(TableauPages, AFlashFileThatCannotBeWrittenStopsTheGeneration)
{
    Construit(Avant() << QStringLiteral("TDVDebTableau") << QStringLiteral("TQualiColonnes")
                      << QStringLiteral("TDVFinTableau") << QStringLiteral("TQuestionEssai"));
    // The movie lives in a folder of its own, since the document's folder changes with each form
    // tried below.
    QTemporaryDir modeles;
    QFile film(modeles.filePath(QStringLiteral("puzzle.swf")));
    ASSERT_TRUE(film.open(QIODevice::WriteOnly));
    film.close();
    auto* t = A<TDVDebTableau>(10);
    t->UseFlash = true;
    t->ModeleFlash = film.fileName();
    const FormesHostiles formes(QStringLiteral("flash_10.xml"), {}, true);
    formes.Verifie([&](const QString& chemin) {
        // The document is moved into the folder of the path under test, which makes the
        // generation's flash_10.xml fall exactly on that path.
        doc.SetFichier(QFileInfo(chemin).absoluteDir().filePath(QStringLiteral("enq.qst")));
        const QString dit = CeQuiEstDit([&] { Ecrit(10); });
        // A message without the sentence about the unfinished generation is answered as an empty
        // text, so another failure doesn't pass for the expected one.
        return dit.contains(QStringLiteral("La génération n'est pas terminée")) ? dit : QString();
    });
}

// Follows one conditional question through its row: the test field above the table, the row id,
// the span of the answer cell, and the script call that ties field and row together.
TEST_F(TableauPages, QuestionRowCells)
{
    // A table of 4 columns headed by a closed question; the rows' answer
    // cells span what the label leaves.
    Construit(Avant() << QStringLiteral("TDVDebTableau") << QStringLiteral("TQualiColonnes")
                      << QStringLiteral("TElementCellule") << QStringLiteral("TDVFinTableau")
                      << QStringLiteral("TQuestionEssai"));
    A<TQualiColonnes>(11)->FNbReponses = 4;
    auto* t = A<TDVDebTableau>(10);
    t->UseLigneSeparation = false;
    t->SetTitreTab(QString());
    auto* q = A<TElementCellule>(12);
    q->SetLibelle(QStringLiteral("Âge"));
    q->SetAffichageConditionnel(true);
    TLAffCondItem& conditions = doc.OptionDoc().LstAffCond();
    // The destination is given as an element and not as an absolute index, so this is set on the
    // list before the condition is added.
    conditions.SetUseAbsoluteIndexDest(false);
    auto condition = std::make_unique<TAffCondItem>(&conditions);
    condition->SetObjIndexSrce(doc.GetObjetDV(11));
    condition->SetObjIndexDest(q);
    condition->SetStatut(TTypeAffichage::taAfficher);
    condition->LRep.Assign(QStringList{QStringLiteral("1")});
    conditions.Add(std::move(condition));
    doc.Maj();
    // The number is read after the last Maj, as that is the walk the page is written from.
    const int n = q->NoVulQuestion();

    Ecrit(10);
    const QStringList l = Page().CorpsHTML.ToQStringList();
    // The pattern covers the whole line and asks for the table's id, so a bullet or spacer table
    // is not taken for the grid. The assertion on a positive index also guards the access to the
    // line before it.
    const int tableau =
        static_cast<int>(l.indexOf(QRegularExpression(QStringLiteral("^<TABLE .*ID=\"TB_10\">$"))));
    ASSERT_GT(tableau, 0) << l.join(u'\n').toStdString();
    // The row's test field is written above the table.
    EXPECT_TRUE(
        l[tableau - 1].startsWith(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ%1\" VALUE=\"").arg(n)))
        << l[tableau - 1].toStdString();
    const int ligne = static_cast<int>(l.indexOf(QStringLiteral("<TR ID=\"line_10_12\">")));
    ASSERT_GT(ligne, 0) << l.join(u'\n').toStdString();
    EXPECT_TRUE(l[ligne + 1].contains(QStringLiteral("Âge")));
    // The row has 4 columns and the label takes one, which leaves a span of 3 for the answer.
    EXPECT_EQ(l[ligne + 2], QStringLiteral("<TD colspan=\"3\"><INPUT NAME=\"Q%1\"></TD>").arg(n));
    // The field says whether the question is shown, and this call lets the script apply it to the
    // row when the page starts.
    EXPECT_TRUE(Page().ListeInit_Perso.ToQStringList().contains(
        QStringLiteral("Init_MasquageZone(\"TESTQ%1\",\"line_10_12\")").arg(n)));

    // Labels on the right: the label cell moves after the answer cell.
    t->LibelleLigneADroite = true;
    Page().CorpsHTML.Clear();
    Ecrit(10);
    const QStringList d = Page().CorpsHTML.ToQStringList();
    const int ligneD = static_cast<int>(d.indexOf(QStringLiteral("<TR ID=\"line_10_12\">")));
    ASSERT_GT(ligneD, 0);
    EXPECT_EQ(d[ligneD + 1], QStringLiteral("<TD colspan=\"3\"><INPUT NAME=\"Q%1\"></TD>").arg(n));
    EXPECT_TRUE(d[ligneD + 2].contains(QStringLiteral("Âge")));
}

TEST_F(TableauPages, ZoneMaskInTheTableHidesTheRowItStandsOn)
{
    // Zone 11 over the row of question 12, zone 14 over the row of the
    // inactive question 15 (a row without an id of its own), both shown when
    // question 18 is answered 1.
    Construit(Avant() << QStringLiteral("TDVDebTableau") << QStringLiteral("TDVMasqueZone")
                      << QStringLiteral("TElementCellule") << QStringLiteral("TDVFinMasqueZone")
                      << QStringLiteral("TDVMasqueZone") << QStringLiteral("TElementCellule")
                      << QStringLiteral("TDVFinMasqueZone") << QStringLiteral("TDVFinTableau")
                      << QStringLiteral("TQuestionEssai"));
    // The places are table 10, zone 11 with question 12 and end 13, zone 14 with question 15 and
    // end 16, the table's end 17 and the question 18 that both conditions read.
    A<TDVDebTableau>(10)->UseLigneSeparation = false;
    A<TElementCellule>(15)->SetInactif(true);
    for (int z : {11, 14}) {
        auto* zone = A<TDVMasqueZone>(z);
        // The condition goes into the zone's own list, not the document's, with the zone itself as
        // destination.
        auto condition = std::make_unique<TAffCondItem>(&zone->LstAffCond());
        condition->SetObjIndexSrce(doc.GetObjetDV(18));
        condition->SetObjIndexDest(zone);
        condition->SetStatut(TTypeAffichage::taAfficher);
        condition->LRep.Add(QStringLiteral("1"));
        zone->LstAffCond().Add(std::move(condition));
    }
    doc.Maj();
    const int q = doc.GetObjetDV(18)->NoVulQuestion();

    // The row scripts reach their field through document.MRLFLD, so the table is wrapped in a form
    // of that name.
    Page().CorpsHTML.Add(QStringLiteral("<form name=\"MRLFLD\">"));
    EXPECT_EQ(Ecrit(10), 17);
    Page().CorpsHTML.Add(QStringLiteral("</form>"));
    const QStringList l = Page().CorpsHTML.ToQStringList();
    const QString corps = l.join(u'\n');
    // Both test fields stand before the table, so that the rows' scripts
    // find them while the page is read.
    const int tableau =
        static_cast<int>(l.indexOf(QRegularExpression(QStringLiteral("^<TABLE .*ID=\"TB_10\">$"))));
    ASSERT_GT(tableau, 0) << corps.toStdString();
    // The first place takes the zone's index, the second the number of the question asked about.
    // The value is an expression that gives 1 when answer 1 is ticked and 0 otherwise.
    const QString champ =
        QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ%1\" VALUE=\"@SI(@ET(Q%2M1);1;0)\">");
    // Both fields share one line right before the table, in the order of the zones.
    EXPECT_EQ(l[tableau - 1], champ.arg(11).arg(q) + champ.arg(14).arg(q));
    // Each zone writes no DIV of its own: its row is hidden by the script
    // that follows it, the inactive row under an id made for it.
    const auto script = [](int zone, const QString& id) {
        // Six lines from the end of the row to the end of its script. The script stands directly
        // behind the row, so the row already exists when it runs.
        return QStringList{QStringLiteral("</TR>"),
                           QStringLiteral("<SCRIPT>"),
                           QStringLiteral("if (document.MRLFLD.TESTQ%1.value==\"1\") ").arg(zone),
                           QStringLiteral(" ActiverDesactiveZone('%1',true,false)").arg(id),
                           QStringLiteral(" else ActiverDesactiveZone('%1',false,true)").arg(id),
                           QStringLiteral("</SCRIPT>")};
    };
    EXPECT_FALSE(corps.contains(QStringLiteral("IdxZone11"))) << corps.toStdString();
    const int ligne = static_cast<int>(l.indexOf(QStringLiteral("<TR ID=\"line_10_12\">")));
    ASSERT_GT(ligne, 0) << corps.toStdString();
    // The row line and its two cells come first, so the slice starts three lines further on, at
    // "</TR>".
    EXPECT_EQ(l.mid(ligne + 3, 6), script(11, QStringLiteral("line_10_12"))) << corps.toStdString();
    // An inactive row has no id by itself. The zone needs one to act on it, so the row is found by
    // its style and the id is read from the line.
    static const QRegularExpression inactive(QStringLiteral("^<TR style=\"display:none\" ID=\"([^\"]+)\">$"));
    const int cachee = static_cast<int>(l.indexOf(inactive));
    ASSERT_GT(cachee, ligne) << corps.toStdString();
    const QString id = inactive.match(l[cachee]).captured(1);
    EXPECT_FALSE(id.startsWith(QLatin1String("line_")));
    EXPECT_EQ(l.mid(cachee + 3, 6), script(14, id)) << corps.toStdString();
    // These rows are hidden on the spot, so no call for zone 11 may wait in the start-up list as
    // well.
    EXPECT_TRUE(Page().ListeInit_Perso.ToQStringList().filter(QStringLiteral("TESTQ11")).isEmpty());

    // In the designer's edition mode, or without conditions, the row is an
    // ordinary one.
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuApercuEdition;
    Page().CorpsHTML.Clear();
    Ecrit(10);
    EXPECT_FALSE(Corps().contains(QStringLiteral("TESTQ11"))) << Corps().toStdString();
    EXPECT_FALSE(Corps().contains(QStringLiteral("<SCRIPT>")));
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
    // With empty lists the zones have nothing to decide, so neither fields nor scripts are left,
    // and the row keeps its usual id.
    for (int z : {11, 14})
        A<TDVMasqueZone>(z)->LstAffCond().Clear();
    Page().CorpsHTML.Clear();
    Ecrit(10);
    EXPECT_FALSE(Corps().contains(QStringLiteral("TESTQ"))) << Corps().toStdString();
    EXPECT_TRUE(Corps().contains(QStringLiteral("<TR ID=\"line_10_12\">")));

    // In the browser model the rows start hidden while the condition has not
    // been worked out as "1", and show once it has.
    SKIP_SANS_OUTIL("node");
    {
        TStringList scripts;
        GenJvsCommun(doc, scripts);
        GenJvsControles(scripts, *pages);
        const QString debut = QStringLiteral("<html><head><script>var IsNetscapeLike=true;var isMSIE=false;"
                                             "var isSafari=false;\n") +
                              scripts.ToQStringList().join(u'\n') +
                              QStringLiteral("\n</script></head><body>\n");
        for (const char* valeur : {"0", "1"}) {
            SCOPED_TRACE(valeur);
            QString page = corps;
            // Puts a worked-out value in place of the expression. Both zones test the same
            // question, so the replacement reaches both fields.
            page.replace(QStringLiteral("VALUE=\"@SI(@ET(Q%1M1);1;0)\"").arg(q),
                         QStringLiteral("VALUE=\"%1\"").arg(QLatin1String(valeur)));
            const TResultatDom r =
                ExecuteDom(debut + page + QStringLiteral("\n</body></html>"),
                           QStringLiteral("document.getElementById('line_10_12').style.display+'|'+"
                                          "document.getElementById('line_10_12').cells.length"));
            EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
            // A shown row has no display style and its two cells. A hidden one has display none
            // and no cells left, so hiding also empties the row.
            EXPECT_EQ(r.result, QLatin1String(valeur) == QLatin1String("1") ? QStringLiteral("|2")
                                                                            : QStringLiteral("none|0"));
        }
    }
}

namespace {

// Three tables of two closed questions each, the second and third linked to
// the one before: indexes 0, 4 and 8, their ends 3, 7 and 11.
void ConstruitChaine(TLDVNode& d)
{
    // Each pass adds four elements, which gives questions Q1 and Q2 at 1 and 2, Q3 and Q4 at 5 and
    // 6, Q5 and Q6 at 9 and 10. The closing question comes at 12.
    for (int t = 0; t < 3; ++t)
        for (const char* c : {"TDVDebTableau", "TQualiColonnes", "TQualiColonnes", "TDVFinTableau"})
            d.AddObjetDV(CreeElementPage(d, QString::fromLatin1(c)));
    d.AddObjetDV(CreeElementPage(d, QStringLiteral("TQuestionEssai")));
    // Links are set before Maj, and afterwards LierAvec of the head answers the table at 4.
    for (int t : {4, 8})
        ElementA<TDVDebTableau>(d, t)->SetLieAvecLeTabPrec(true);
    d.Maj();
}

} // namespace

TEST_F(TableauPages, LinkedTablesMakeOneGrid)
{
    ConstruitChaine(doc);
    A<TQualiColonnes>(5)->FPresentation = 0; // the second table's first question is a list
    for (int t : {0, 4, 8})
        A<TDVDebTableau>(t)->UseLigneSeparation = false;
    auto* tete = A<TDVDebTableau>(0);
    tete->SetTitreTab(QString());
    ASSERT_EQ(tete->LierAvec(), doc.GetObjetDV(4));

    // Writing the head writes the whole chain, so the answer is the end of the third table, not of
    // the first. A caller that goes on from there doesn't write the linked tables again.
    EXPECT_EQ(Ecrit(0), 11);
    const QStringList l = Page().CorpsHTML.ToQStringList();
    const QString corps = l.join(u'\n');
    // The head's header, two placeholders for the list-first table, the
    // third table's header.
    const int entete = static_cast<int>(l.indexOf(QStringLiteral("<TD>H1_1</TD>")));
    ASSERT_GT(entete, 0) << corps.toStdString();
    // From left to right: the label cell and two answers of the first table, two placeholder cells
    // for the second, whose list has no answer headings, then label cell and two answers of the
    // third. The cell next to the label takes its width from the second table.
    EXPECT_EQ(
        l.mid(entete - 1, 8),
        (QStringList{
            QStringLiteral("<TD>&nbsp;</TD>"), QStringLiteral("<TD>H1_1</TD>"),
            QStringLiteral("<TD>H1_2</TD>"), QStringLiteral("<TD>&nbsp;</TD>"),
            QStringLiteral("<TD width=\"%1\">&nbsp;</TD>").arg(A<TDVDebTableau>(4)->TailleAutreColPixel),
            QStringLiteral("<TD>&nbsp;</TD>"), QStringLiteral("<TD>H9_1</TD>"),
            QStringLiteral("<TD>H9_2</TD>")}))
        << corps.toStdString();
    // Row k shows question k of every table.
    const int ligne = static_cast<int>(l.indexOf(QStringLiteral("<TR ID=\"line_0_1\">")));
    ASSERT_GT(ligne, 0) << corps.toStdString();
    QStringList champs;
    // Stops at the first row end, so fields of the second row don't mix in.
    for (int i = ligne; i < l.size() && l[i] != QLatin1String("</TR>"); ++i)
        if (l[i].contains(QLatin1String("<INPUT")))
            champs.append(l[i]);
    // Q1, Q3 and Q5 are the first questions of the three tables, one cell each.
    EXPECT_EQ(champs, (QStringList{QStringLiteral("<TD><INPUT NAME=\"Q1\"></TD>"),
                                   QStringLiteral("<TD><INPUT NAME=\"Q3\"></TD>"),
                                   QStringLiteral("<TD><INPUT NAME=\"Q5\"></TD>")}));
    EXPECT_TRUE(corps.contains(QStringLiteral("<TR ID=\"line_0_2\">")));
    // Row ids are made from the head's index and the head's question. Question 5 sits in the row
    // of question 1 and gets no row of its own.
    EXPECT_FALSE(corps.contains(QStringLiteral("line_0_5")));
}

// The condition is on the second question of the head, and thus on the row it shares with the
// linked tables. Such a row is handled by the call at start-up, unlike the row of a zone, which
// has a script behind it.
TEST_F(TableauPages, LinkedHeadRowUnderConditionIsHiddenByTheInitScript)
{
    ConstruitChaine(doc);
    auto* q = A<TQualiColonnes>(2);
    q->SetAffichageConditionnel(true);
    TLAffCondItem& conditions = doc.OptionDoc().LstAffCond();
    conditions.SetUseAbsoluteIndexDest(false);
    auto condition = std::make_unique<TAffCondItem>(&conditions);
    condition->SetObjIndexSrce(doc.GetObjetDV(1));
    condition->SetObjIndexDest(q);
    condition->SetStatut(TTypeAffichage::taAfficher);
    condition->LRep.Assign(QStringList{QStringLiteral("1")});
    conditions.Add(std::move(condition));
    doc.Maj();
    Ecrit(0);
    const QString corps = Corps();
    EXPECT_TRUE(Page().ListeInit_Perso.ToQStringList().contains(
        QStringLiteral("Init_MasquageZone(\"TESTQ%1\",\"line_0_2\")").arg(q->NoVulQuestion())))
        << Page().ListeInit_Perso.Text().toStdString();
    EXPECT_TRUE(
        corps.contains(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ%1\"").arg(q->NoVulQuestion())));
    EXPECT_FALSE(corps.contains(QStringLiteral("ActiverDesactiveZone"))) << corps.toStdString();
}

// Checks the links that make an answer in a row of the head open the same row of the linked
// tables: what is added, what is left alone, and which zones are then verified together.
TEST_F(TableauPages, RowActivationLinks)
{
    ConstruitChaine(doc);
    auto* tete = A<TDVDebTableau>(0);
    tete->IsActivationLigne = true;
    TListPageLiaison& liens = doc.OptionDoc().ListPageLiaison();
    // An existing link from the first row's question to Q3 (any answer).
    TLLiaisonQuest* page = liens.Add();
    // Links are kept by page, so the prepared one has to be under the number of the table's page
    // to be found.
    page->Nopage = tete->NoPage();
    TLiaisonQuestItem* existant = page->Add();
    existant->SetIndexSrce(A<TQualiColonnes>(1)->NoVulQuestion());
    // The prepared link reacts to answer 2 while the generated ones use answer 1. It still counts
    // as the link from Q1 to Q3, since source and destination are what matters.
    existant->SrceRepInt = 2;
    existant->SetIsQuestDest(true);
    existant->SetIndexDest(A<TQualiColonnes>(5)->NoVulQuestion());
    existant->SetObjDVDest(doc.GetObjetDV(5));
    existant->SetLiaison(TTypeLiaison::tlAutoriser);

    QList<TObject*> temporaires;
    // The second pass must add nothing, as the links of the first are then in place.
    for (int fois = 0; fois < 2; ++fois)
        tete->GenereControleActivation(liens, temporaires);
    QStringList faits;
    // Starts at 1 because place 0 is the link prepared above.
    for (int i = 1; i < page->Count(); ++i)
        faits.append(QStringLiteral("%1=%2>%3")
                         .arg(page->Items(i)->IndexSrce())
                         .arg(page->Items(i)->SrceRepInt)
                         .arg(page->Items(i)->IndexDest()));
    // Row 1: Q1 to Q5 (Q3 has its link); row 2: Q2 to Q4 and Q6.
    EXPECT_EQ(faits,
              (QStringList{QStringLiteral("1=1>5"), QStringLiteral("2=1>4"), QStringLiteral("2=1>6")}));
    // Two rows with two linked tables would make four links; one was there already, so three are
    // handed back as temporary.
    EXPECT_EQ(temporaires.size(), 3);
    // The link destinations of the chain are checked as one table.
    TStringList verif;
    TDVDebTableau::GenJvsVerifTabObligLiaisons(*tete, verif);
    QStringList zones;
    // These are the questions of the linked tables. Those of the head, at 1 and 2, are sources and
    // are not among the zones checked.
    for (int i : {5, 6, 9, 10})
        zones.append(QLatin1Char('"') + doc.GetObjetDV(i)->GetNomZoneObligatoire() + QLatin1Char('"'));
    EXPECT_EQ(verif.ToQStringList(),
              QStringList{QStringLiteral("VerifTabOblig(\"TB_0\",new Array(%1));").arg(zones.join(u','))});
    TStringList rien;
    // Called with a question instead of a table start, it writes nothing.
    TDVDebTableau::GenJvsVerifTabObligLiaisons(*doc.GetObjetDV(1), rien);
    EXPECT_EQ(rien.Count(), 0);

    // A numeric question in the head: no links.
    TLDVNode d;
    for (const char* c : {"TDVDebTableau", "TQuantiBornes", "TDVFinTableau", "TDVDebTableau",
                          "TQualiColonnes", "TDVFinTableau", "TQuestionEssai"})
        d.AddObjetDV(CreeElementPage(d, QString::fromLatin1(c)));
    // The second table starts at 3 and is linked to the first, so the numeric question in the head
    // is what keeps the links from being made.
    ElementA<TDVDebTableau>(d, 3)->SetLieAvecLeTabPrec(true);
    d.Maj();
    ElementA<TDVDebTableau>(d, 0)->IsActivationLigne = true;
    QList<TObject*> aucun;
    ElementA<TDVDebTableau>(d, 0)->GenereControleActivation(d.OptionDoc().ListPageLiaison(), aucun);
    EXPECT_TRUE(aucun.isEmpty());
}

namespace {

// A sequential model: a question block, an answer block, the counter and
// the check mark.
const char* const kModeleSequentiel =
    "<html><head><style>.q{color:red}</style></head><body>\n"
    "<div class=\"zone\"><div dvsmod=\"Q\" class=\"q\">avant [Q] après</div>\n"
    "<span dvsmod=\"R\" class=\"r\">[LR]</span>\n"
    "<span dvsmod=\"I\"></span><img dvsmod=\"C\" src=\"coche.gif\"></div>\n"
    "</body></html>\n";

} // namespace

TEST_F(TableauPages, SequentialView)
{
    QTemporaryDir dossier;
    doc.SetFichier(dossier.filePath(QStringLiteral("enq.qst")));
    QFile modele(dossier.filePath(QStringLiteral("sequence.htm")));
    ASSERT_TRUE(modele.open(QIODevice::WriteOnly));
    modele.write(kModeleSequentiel);
    modele.close();
    // Three closed questions, the first with four answers.
    for (int i = 0; i < 10; ++i)
        doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TDVInsertTexte")));
    doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TDVDebTableau")));
    for (int q = 0; q < 3; ++q) {
        auto question =
            CreeElementPage(doc, QStringLiteral("TQualiColonnes"), QStringLiteral("Question %1").arg(q + 1));
        // The answers are attached before the question goes into the document, where they follow
        // it in the list. The fifth one has no text and gets no block, which leaves four.
        if (q == 0)
            for (int r = 1; r <= 5; ++r)
                question->AddChild(CreeElementPage(doc, QStringLiteral("TDVReponse"),
                                                   r <= 4 ? QStringLiteral("Rép %1").arg(r) : QString()));
        doc.AddObjetDV(std::move(question));
    }
    doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TDVFinTableau")));
    doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionEssai")));
    doc.Maj();
    // The answers shift the places, so the end element is found from the back: the closing
    // question is last and the end stands just before it.
    const int fin = doc.Count() - 2;
    auto* t = A<TDVDebTableau>(10);
    t->UseFlash = true;
    t->PresentationTab = TTypePresQuali::tqTabHTML;
    t->ModeleFlash = modele.fileName();
    EXPECT_EQ(Ecrit(10), fin);

    const QString corps = Corps();
    // Question blocks in document order, the first one shown.
    const qsizetype q1 = corps.indexOf(QStringLiteral("id=\"IdxQ1_10_11\""));
    // The first question is known to be at 11, but the index of the others depends on the answers
    // in between, so the search stops before it.
    const qsizetype q2 = corps.indexOf(QStringLiteral("id=\"IdxQ2_10_"));
    const qsizetype q3 = corps.indexOf(QStringLiteral("id=\"IdxQ3_10_"));
    ASSERT_GE(q1, 0) << corps.toStdString();
    EXPECT_LT(q1, q2);
    EXPECT_LT(q2, q3);
    // Two of the three questions start hidden, and the first is visible.
    EXPECT_EQ(corps.count(QStringLiteral("display:none")), 2);
    EXPECT_FALSE(corps.contains(QStringLiteral("dvsmod")));
    EXPECT_TRUE(corps.contains(QStringLiteral(">Question 1<"))) << corps.toStdString();
    // Answer blocks last answer first in the page.
    QList<qsizetype> positions;
    // Positions are gathered from answer 4 down to 1 and must rise. A missing block gives -1, and
    // as the list is sorted, a first value of at least 0 proves that all four were found.
    for (int r = 4; r >= 1; --r)
        positions.append(corps.indexOf(QStringLiteral("id=\"IdxR%1_10\"").arg(r)));
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()) && positions.first() >= 0)
        << corps.toStdString();
    EXPECT_TRUE(corps.contains(QStringLiteral("onclick=\"SelectRep('IdxZone10',2)\"")));
    ASSERT_EQ(Page().ListeInit_TabHTML.Count(), 1);
    const QString init = Page().ListeInit_TabHTML.Strings(0);
    // The call names the zone, the counter, the check mark, then the question blocks. It ends with
    // the answers in their natural order, although the page holds them the other way round.
    EXPECT_TRUE(init.startsWith(
        QStringLiteral("initTabSeq(\"IdxZone10\", \"IdxA_10\", \"IdxC_10\", [\"IdxQ1_10_11\",")))
        << init.toStdString();
    EXPECT_TRUE(init.endsWith(QStringLiteral("[\"IdxR1_10\",\"IdxR2_10\",\"IdxR3_10\",\"IdxR4_10\"])")))
        << init.toStdString();
    EXPECT_TRUE(Page().UseTabHTML);
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(QStringLiteral("function initTabSeq(){}\n") + init), QString());
}

// A numeric question among them rules out the sequential view. What remains is the empty zone with
// its line break and no starting call, yet the index still moves to the table's end.
TEST_F(TableauPages, SequentialViewOfANumericTableWritesNothing)
{
    QTemporaryDir dossier;
    doc.SetFichier(dossier.filePath(QStringLiteral("enq.qst")));
    QFile modele(dossier.filePath(QStringLiteral("sequence.htm")));
    ASSERT_TRUE(modele.open(QIODevice::WriteOnly));
    modele.write(kModeleSequentiel);
    modele.close();
    Construit(Avant() << QStringLiteral("TDVDebTableau") << QStringLiteral("TQualiColonnes")
                      << QStringLiteral("TQuantiBornes") << QStringLiteral("TDVFinTableau")
                      << QStringLiteral("TQuestionEssai"));
    auto* t = A<TDVDebTableau>(10);
    t->UseFlash = true;
    t->PresentationTab = TTypePresQuali::tqTabHTML;
    t->ModeleFlash = modele.fileName();
    EXPECT_EQ(Ecrit(10), 13);
    EXPECT_EQ(Page().CorpsHTML.ToQStringList(),
              (QStringList{QStringLiteral("<DIV id=\"IdxZone10\">"), QStringLiteral("<BR>"),
                           QStringLiteral("</DIV>")}));
    EXPECT_EQ(Page().ListeInit_TabHTML.Count(), 0);
}

// Runs the scripts of three kinds of table together in one page, so that names, ids or start-up
// calls that get in each other's way show as errors.
TEST_F(TableauPages, PageWithGridLinkedGridAndSequenceRunsInTheBrowserModel)
{
    SKIP_SANS_OUTIL("node");
    QTemporaryDir dossier;
    doc.SetFichier(dossier.filePath(QStringLiteral("enq.qst")));
    QFile modele(dossier.filePath(QStringLiteral("sequence.htm")));
    ASSERT_TRUE(modele.open(QIODevice::WriteOnly));
    modele.write(kModeleSequentiel);
    modele.close();
    // A grid (0-3), a chain of two tables (4-11), a sequential view (12-).
    for (const char* c :
         {"TDVDebTableau", "TElementCellule", "TElementCellule", "TDVFinTableau", "TDVDebTableau",
          "TQualiColonnes", "TQualiColonnes", "TDVFinTableau", "TDVDebTableau", "TQualiColonnes",
          "TQualiColonnes", "TDVFinTableau", "TDVDebTableau"})
        doc.AddObjetDV(CreeElementPage(doc, QString::fromLatin1(c), QString::fromLatin1(c)));
    auto question = CreeElementPage(doc, QStringLiteral("TQualiColonnes"), QStringLiteral("Couleur ?"));
    for (int r = 1; r <= 3; ++r)
        question->AddChild(CreeElementPage(doc, QStringLiteral("TDVReponse"),
                                           r < 3 ? QStringLiteral("R%1").arg(r) : QString()));
    doc.AddObjetDV(std::move(question));
    doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TDVFinTableau")));
    doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionEssai")));
    // The table at 8 joins the one at 4, so the two make one grid under the id TB_4.
    A<TDVDebTableau>(8)->SetLieAvecLeTabPrec(true);
    doc.Maj();
    auto* grille = A<TDVDebTableau>(0);
    grille->UseCouleurLigne = true;
    grille->Rotation = true;
    A<TDVDebTableau>(4)->UseCouleurLigne = true;
    auto* sequence = A<TDVDebTableau>(12);
    sequence->UseFlash = true;
    sequence->PresentationTab = TTypePresQuali::tqTabHTML;
    sequence->ModeleFlash = modele.fileName();
    Page().CorpsHTML.Add(QStringLiteral("<form name=\"MRLFLD\">"));
    int index = 0;
    while (index < doc.Count() - 1) {
        // Tables are written as they come up, and the index jumps to the last element each one
        // took in. After the table at 4 that is 11, so its linked table at 8 is not written a
        // second time. Other elements are passed over.
        TObjetDV* e = doc.GetObjetDV(index);
        if (dynamic_cast<TDVDebTableau*>(e))
            index = Ecrit(index);
        ++index;
    }
    Page().CorpsHTML.Add(QStringLiteral("</form>"));

    TStringList scripts;
    GenJvsCommun(doc, scripts);
    GenJvsControles(scripts, *pages);
    // The functions called at start-up come from these generators; a call without its function
    // would be reported as an error by the browser model.
    for (auto emetteur : {GenJvsValeurFlottant, GenJvsMasquageZone, GenJvsCouleurLignes, GenJvsRotationTbl,
                          GenJvsSortTbl, GenJvsRepartition})
        emetteur(scripts);
    GenJvsTabHtml(doc, scripts);
    QStringList init;
    for (const TStringList* l : {&Page().ListeTableCouleurLigne, &Page().ListeRotations,
                                 &Page().ListeInit_Perso, &Page().ListeInit_TabHTML})
        init += l->ToQStringList();
    EXPECT_EQ(init.size(), 3) << init.join(u'\n').toStdString();
    // The calls are joined into init_page, which runs on load, when the tables they name are in
    // the document.
    const QString html = QStringLiteral("<html><head><script>var IsNetscapeLike=true;var isMSIE=false;"
                                        "var isSafari=false;var ObjRepart=[];\n") +
                         scripts.ToQStringList().join(u'\n') + QStringLiteral("\nfunction init_page(){\n") +
                         init.join(QStringLiteral(";\n")) +
                         QStringLiteral(";\n}\n</script></head><body onload=\"init_page()\">\n") + Corps() +
                         QStringLiteral("\n</body></html>");
    const TResultatDom r = ExecuteDom(
        html, QStringLiteral(
                  "[document.getElementById('TB_0').rows.length,document.getElementById('TB_4').rows.length,"
                  "document.getElementById('IdxA_12').innerHTML,"
                  "document.getElementById('line_0_1').style.backgroundColor!=''].join('|')"));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    const QStringList v = r.result.split(u'|');
    ASSERT_EQ(v.size(), 4) << r.result.toStdString();
    // The sequence has a single question, so its counter reads first of one.
    EXPECT_EQ(v[2], QStringLiteral("1 / 1"));
    // A background colour on the first row shows that the line colours were applied by the script
    // and not merely written.
    EXPECT_EQ(v[3], QStringLiteral("true"));
}

namespace {

// A table at index 0 of closed questions of `reponses[i]` answers each
// (their answer elements follow them in the list).
void ConstruitTableauQuali(TLDVNode& d, const QList<int>& reponses)
{
    d.AddObjetDV(CreeElementPage(d, QStringLiteral("TDVDebTableau"), QStringLiteral("Titre")));
    int n = 0;
    for (int nb : reponses) {
        auto q = CreeElementPage(d, QStringLiteral("TQualiColonnes"), QStringLiteral("Q%1").arg(++n));
        static_cast<TQualiColonnes*>(q.get())->FNbReponses = nb;
        // One answer more than counted is added, without a text. For 3 and 2 answers the questions
        // are at 1 and 6, the end at 10 and the closing question at 11.
        for (int r = 1; r <= nb + 1; ++r)
            q->AddChild(CreeElementPage(d, QStringLiteral("TDVReponse"),
                                        r <= nb ? QStringLiteral("L%1_%2").arg(n).arg(r) : QString()));
        d.AddObjetDV(std::move(q));
    }
    d.AddObjetDV(CreeElementPage(d, QStringLiteral("TDVFinTableau")));
    d.AddObjetDV(CreeElementPage(d, QStringLiteral("TQuestionEssai")));
    d.Maj();
}

QString EcritModele(const QTemporaryDir& dossier, const char* corps)
{
    // The same file is written over at each call, so a test keeps one template at a time. The file
    // is closed when the function returns, before the table reads it. The path is answered even if
    // the file could not be opened.
    const QString fichier = dossier.filePath(QStringLiteral("modele.htm"));
    QFile f(fichier);
    if (f.open(QIODevice::WriteOnly))
        f.write(QByteArray("<html><body>") + corps + "</body></html>");
    return fichier;
}

// The cells' contents of the table written into the page, row by row.
QStringList Cellules(const QString& corps)
{
    QStringList c;
    // The shortest match is taken, so a line with several cells gives the content of its first. A
    // line that opens a cell without closing it adds an empty text.
    static const QRegularExpression td(QStringLiteral("<TD[^>]*>(.*?)</TD>"));
    for (const QString& ligne : corps.split(u'\n'))
        if (ligne.startsWith(QLatin1String("<TD")))
            c.append(td.match(ligne).captured(1));
    return c;
}

} // namespace

// The template's tokens are filled in order while the questions move on underneath. Expected cells
// are built from the markers of TQualiColonnes, so it shows which question and answer went where.
TEST_F(TableauPages, TemplateGrid)
{
    QTemporaryDir dossier;
    doc.SetFichier(dossier.filePath(QStringLiteral("enq.qst")));
    ConstruitTableauQuali(doc, {3, 2});
    auto* t = A<TDVDebTableau>(0);
    t->UseFichierModele = true;
    struct Cas
    {
        const char* nom;
        const char* modele;
        QStringList cellules;
    };
    // Placing [Q] also writes the hidden field of the question in front of its label.
    const QString q1 = QStringLiteral("<h1>") + A<TQualiColonnes>(1)->GetTextHTML();
    // In the second case the first row uses up the three answers of question 1. The next row has
    // no [Q], so the hidden field of question 2 comes with its first answer. In the third case a
    // fourth [LR] finds no label left and stays empty.
    const Cas cas[] = {
        // Only the first token kind of a cell is handled.
        {"[Q] and [R] in one cell",
         "<table><tr><td>[Q] [R]</td></tr></table>",
         {q1 + QStringLiteral(" [R]")}},
        // Two answers of the question, then the next question's first with
        // its hidden field.
        {"[R] after [R]",
         "<table><tr><td>[Q]</td><td>[R]</td><td>[R]</td><td>[R]</td></tr><tr><td>[R]</td><td>[R]</td></tr></"
         "table>",
         {q1, "<r1_1>", "<r1_2>", "<r1_3>", "<h2><r2_1>", "<r2_2>"}},
        {"answer labels",
         "<table><tr><td>[LR]</td><td>[LR]</td><td>[LR]</td><td>[LR]</td></tr></table>",
         {"L1_1", "L1_2", "L1_3", ""}},
        {"titles", "<table><tr><td>[T2]</td></tr></table>", {t->GetTextHTML()}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        t->SetFichierModele(EcritModele(dossier, c.modele));
        Page().CorpsHTML.Clear();
        EXPECT_EQ(Ecrit(0), doc.Count() - 2);
        EXPECT_EQ(Cellules(Corps()), c.cellules) << Corps().toStdString();
        EXPECT_TRUE(Corps().contains(QStringLiteral("ID=\"TB_0\""))) << Corps().toStdString();
    }

    // A table nested in a cell keeps the walker's place.
    t->SetFichierModele(EcritModele(
        dossier,
        "<table border=\"1\"><tr><td>avant<table><tr><td>[Q]</td></tr></table>après</td><td>[Q]</td></tr>"
        "</table><p>pied</p>"));
    Page().CorpsHTML.Clear();
    Ecrit(0);
    const QString corps = Corps();
    const qsizetype interieur = corps.indexOf(QStringLiteral("<h1>"));
    const qsizetype suivante = corps.indexOf(QStringLiteral("<h2>"));
    EXPECT_TRUE(interieur >= 0 && suivante > interieur) << corps.toStdString();
    EXPECT_TRUE(corps.contains(QStringLiteral("<TD>avant"))) << corps.toStdString();
    EXPECT_TRUE(corps.contains(QStringLiteral("</TABLE>après</TD>")));
    EXPECT_TRUE(corps.contains(QStringLiteral("<p>pied</p>")));
    EXPECT_TRUE(corps.contains(QStringLiteral("border=\"1\"")));

    // A missing template leaves the model empty.
    t->SetFichierModele(dossier.filePath(QStringLiteral("absent.htm")));
    // Called directly to look at the model: it answers 0 and leaves one row with one empty cell,
    // not the rows of the last template read.
    EXPECT_EQ(t->GenTableauModele(nullptr, pages.get(), 0), 0);
    EXPECT_EQ(t->ObjTableau().LigneCount(), 1);
    EXPECT_EQ(t->ObjTableau().GetCellule(0, 0)->Html, QString());
}

// A template without a table is repeated until the questions are used up. The second half turns a
// part of it into a conditional block, whose HTML is then written by a script.
TEST_F(TableauPages, SimpleTemplateRepeatsAndEscapesItsConditions)
{
    QTemporaryDir dossier;
    doc.SetFichier(dossier.filePath(QStringLiteral("enq.qst")));
    ConstruitTableauQuali(doc, {1, 1, 1, 1, 1});
    auto* t = A<TDVDebTableau>(0);
    t->UseFichierModele = true;
    t->UseSurNbColonne = true;
    t->SetFichierModele(EcritModele(dossier, "<div>[Q]</div><div>[Q]</div>"));
    Ecrit(0);
    QString corps = Corps();
    // Five questions over copies of two places: three copies, the last with
    // its second place as written.
    EXPECT_EQ(corps.count(QStringLiteral("<div>")), 6) << corps.toStdString();
    for (int q = 1; q <= 5; ++q)
        EXPECT_TRUE(corps.contains(QStringLiteral(">Q%1<").arg(q)) ||
                    corps.contains(QStringLiteral("Q%1</span>").arg(q)));
    EXPECT_EQ(corps.count(QStringLiteral("[Q]")), 1);

    // A conditional block whose text holds a quote and a line break.
    auto* q = A<TQualiColonnes>(1);
    q->SetAffichageConditionnel(true);
    TLAffCondItem& conditions = doc.OptionDoc().LstAffCond();
    conditions.SetUseAbsoluteIndexDest(false);
    auto condition = std::make_unique<TAffCondItem>(&conditions);
    // Each question is followed by two answer elements, so index 4 is the second question.
    condition->SetObjIndexSrce(doc.GetObjetDV(4));
    condition->SetObjIndexDest(q);
    condition->SetStatut(TTypeAffichage::taAfficher);
    condition->LRep.Assign(QStringList{QStringLiteral("1")});
    conditions.Add(std::move(condition));
    doc.Maj();
    // The block's text ends up inside script strings, where the apostrophe, the quotes and the
    // line break would each end or break the string if copied as they are.
    t->SetFichierModele(EcritModele(dossier, "<div>[Q]</div>[COND]<p>l'aîné\n\"dit\"</p>[/COND]"));
    Page().CorpsHTML.Clear();
    Ecrit(0);
    corps = Corps();
    const qsizetype debut = corps.indexOf(QStringLiteral("<SCRIPT>"));
    const qsizetype fin = corps.indexOf(QStringLiteral("</SCRIPT>"));
    ASSERT_TRUE(debut >= 0 && fin > debut) << corps.toStdString();
    EXPECT_FALSE(corps.contains(QStringLiteral("[COND]")));
    EXPECT_TRUE(corps.contains(QStringLiteral("<SCRIPT>if (document.MRLFLD.TESTQ1.value==\"1\") {")))
        << corps.toStdString();
    SKIP_SANS_OUTIL("node");
    // The 8 skipped characters are the opening <SCRIPT> itself, so node gets the code between the
    // two tags.
    EXPECT_EQ(ErreurNodeCheck(corps.mid(debut + 8, fin - debut - 8)), QString()) << corps.toStdString();
}

TEST_F(TableauPages, TemplateScriptsAndStyleSheetsJoinTheDocumentLists)
{
    QTemporaryDir dossier;
    doc.SetFichier(dossier.filePath(QStringLiteral("enq.qst")));
    for (const char* f : {"grille.js", "grille.css"}) {
        QFile fichier(dossier.filePath(QString::fromLatin1(f)));
        // The files are empty but have to exist in the folder of the document and the template.
        // Each is closed at the end of its pass.
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    }
    Construit({QStringLiteral("TDVDebTableau"), QStringLiteral("TElementCellule"),
               QStringLiteral("TDVFinTableau"), QStringLiteral("TQuestionEssai")});
    auto* t = A<TDVDebTableau>(0);
    t->UseFichierModele = true;
    t->SetFichierModele(EcritModele(dossier, "<script src=\"grille.js\"></script><link rel=\"stylesheet\" "
                                             "href=\"grille.css\"><table><tr><td>[]</td></tr></table>"));
    TStringList fichiers;
    // One call does two things: it puts the template into the list passed in, and the script and
    // style sheet the template refers to into the document's own lists.
    t->GetFichierAttached(fichiers);
    EXPECT_GE(fichiers.IndexOf(t->FichierModele()), 0);
    ASSERT_EQ(doc.TmpJvsFile().Count(), 1);
    EXPECT_TRUE(doc.TmpJvsFile().Strings(0).endsWith(QStringLiteral("grille.js")));
    ASSERT_EQ(doc.TmpCSSFile().Count(), 1);
    EXPECT_TRUE(doc.TmpCSSFile().Strings(0).endsWith(QStringLiteral("grille.css")));
}

TEST_F(TableauPages, InformationBubblesAreEscaped)
{
    Construit(Avant() << QStringLiteral("TDVDebTableau") << QStringLiteral("TElementCellule")
                      << QStringLiteral("TDVFinTableau") << QStringLiteral("TQuestionEssai"));
    doc.OptionDoc().UseBulleAideInformation = true;
    // Holds an apostrophe, quotes and a tag, as the text goes through a script string inside an
    // HTML attribute and has to be escaped for both.
    const QString information = QStringLiteral("L'aîné a dit \"non\" <b>");
    A<TDVDebTableau>(10)->SetTitreTab(QStringLiteral("Titre"));
    A<TDVDebTableau>(10)->SetInformationQuestion(information);
    A<TElementCellule>(11)->SetInformationQuestion(information);
    Ecrit(10);
    const QString corps = Corps();
    const QString attendu =
        QStringLiteral("onMouseOver=") + AttributPopupHint(information, QStringLiteral("IdxZone10"));
    EXPECT_TRUE(corps.contains(attendu)) << corps.toStdString();
    EXPECT_TRUE(corps.contains(QStringLiteral("onMouseOver=") +
                               AttributPopupHint(information, QStringLiteral("IdxZone11"))))
        << corps.toStdString();
    // One bubble for the title and one for the question, each with its closing call.
    EXPECT_EQ(corps.count(QStringLiteral("onMouseOut=\"ClosePopupHint()\"")), 2);
    SKIP_SANS_OUTIL("node");
    // In the browser model, the attribute holds one call whose text comes back whole.
    const TResultatDom r = ExecuteDom(
        QStringLiteral("<html><head><script>var vu=[];function PopupHint(t,z){vu.push(t+'|'+z);}"
                       "function ClosePopupHint(){}</script></head><body>") +
            corps + QStringLiteral("</body></html>"),
        QStringLiteral("var c=document.querySelectorAll('[onmouseover]');for(var i=0;i<c.length;i++)"
                       "c[i].dispatchEvent(new MouseEvent('mouseover'));vu.join('#')"));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(r.result,
              information + QStringLiteral("|IdxZone10#") + information + QStringLiteral("|IdxZone11"));
}

// When a compulsory link leads to a question in a table, the table as a whole is checked. Here the
// source is at 0, the table at 1 and the destination at 2.
TEST_F(TableauPages, CompulsoryLinkIntoATableChecksTheTable)
{
    Construit({QStringLiteral("TElementCellule"), QStringLiteral("TDVDebTableau"),
               QStringLiteral("TElementCellule"), QStringLiteral("TDVFinTableau"),
               QStringLiteral("TQuestionEssai")});
    TListPageLiaison& liens = doc.OptionDoc().ListPageLiaison();
    TLLiaisonQuest* page = liens.Add();
    page->Nopage = 1;
    // Two links with the same source, answer and destination, so the generator meets the table
    // twice.
    for (TTypeLiaison genre : {TTypeLiaison::tlObligatoire, TTypeLiaison::tlObligatoire}) {
        TLiaisonQuestItem* lien = page->Add();
        lien->SetObjDVSource(doc.GetObjetDV(0));
        lien->SetIndexSrce(doc.GetObjetDV(0)->NoVulQuestion());
        lien->SrceRepInt = 1;
        lien->SetObjDVDest(doc.GetObjetDV(2));
        lien->SetIsQuestDest(true);
        lien->SetIndexDest(doc.GetObjetDV(2)->NoVulQuestion());
        lien->SetNoPage(1);
        lien->SetLiaison(genre);
    }
    TStringList l;
    GenJvsVerifOblig(l, doc);
    const QString ligne = QStringLiteral("VerifTabOblig(\"TB_1\",new Array(\"%1\"));")
                              .arg(doc.GetObjetDV(2)->GetNomZoneObligatoire());
    // The table once, although two links lead into it.
    EXPECT_EQ(l.ToQStringList().count(ligne), 1) << l.Text().toStdString();
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(l.ToQStringList().join(u'\n')), QString());
}

// A bullet before the title puts the title in a small table of its own, which must be closed
// before the grid starts.
TEST_F(TableauPages, OlderLayoutClosesTheBulletWrapperBeforeTheTable)
{
    QTemporaryDir dossier;
    const QString puce = dossier.filePath(QStringLiteral("puce.gif"));
    QFile f(puce);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Construit(Avant() << QStringLiteral("TDVDebTableau") << QStringLiteral("TElementCellule")
                      << QStringLiteral("TDVFinTableau") << QStringLiteral("TQuestionEssai"));
    auto* t = A<TDVDebTableau>(10);
    t->UseSurNbColonne = true;
    // Spreading is switched on with a column count of 0, which leads to the older layout.
    t->SurNbColonne = 0;
    t->SetTitreTab(QStringLiteral("Titre"));
    t->SetUsePuceQuestion(true);
    t->SetPuceQuestion(puce);
    EXPECT_EQ(Ecrit(10), 12);
    const QStringList l = Page().CorpsHTML.ToQStringList();
    // The bullet layout opens before the TABLE and closes after the rows.
    EXPECT_TRUE(l.join(u'\n').contains(QStringLiteral("<IMG SRC=\"puce.gif\">")))
        << l.join(u'\n').toStdString();
    const int fermeture = static_cast<int>(l.indexOf(QStringLiteral("</TABLE></TD></TR>")));
    ASSERT_GT(fermeture, 0) << l.join(u'\n').toStdString();
    // The grid's own end is a line of its own and has to come after the line that closes the
    // bullet's table.
    EXPECT_GT(l.lastIndexOf(QStringLiteral("</TABLE>")), fermeture);
    const QString texte = l.join(u'\n');
    // Tags are counted in the whole text, since one line can open or close more than one table.
    EXPECT_EQ(texte.count(QStringLiteral("<TABLE")), texte.count(QStringLiteral("</TABLE>")))
        << texte.toStdString();
}

// The document adds the links for a generation and takes them back afterwards, going by the list
// of temporaries. That list has to be kept in between.
TEST_F(TableauPages, ActivationLinksLastOneGeneration)
{
    ConstruitChaine(doc);
    A<TDVDebTableau>(0)->IsActivationLigne = true;
    TListPageLiaison& liens = doc.OptionDoc().ListPageLiaison();
    QList<TObject*> temporaires;
    doc.AjouteLiaisonsTemporaires(temporaires);
    ASSERT_NE(liens.GetItemPage(A<TDVDebTableau>(0)->NoPage()), nullptr);
    // Two rows in the head with two linked tables make 2 x 2 = 4 links.
    EXPECT_EQ(liens.GetItemPage(A<TDVDebTableau>(0)->NoPage())->Count(), 4);
    doc.RetireLiaisonsTemporaires(temporaires);
    // The entry of the page goes too, not just its links, so the list is as empty as before.
    EXPECT_EQ(liens.Count(), 0);
}

TEST_F(TableauPages, AQuestionEnrichingALinkTakesTheNextElementOutOfTheGrid)
{
    Construit(Avant() << QStringLiteral("TDVDebTableau") << QStringLiteral("TQualiColonnes")
                      << QStringLiteral("TElementCellule") << QStringLiteral("TElementCellule")
                      << QStringLiteral("TDVFinTableau") << QStringLiteral("TQuestionEssai"));
    // The question at 11 enriches a link, so the element at 12 gets no row. The one at 13 is an
    // ordinary row again, and the table still ends at 14.
    A<TQualiColonnes>(11)->FEnrichit = true;
    EXPECT_EQ(Ecrit(10), 14);
    const QString corps = Corps();
    EXPECT_TRUE(corps.contains(QStringLiteral("line_10_11")));
    EXPECT_FALSE(corps.contains(QStringLiteral("line_10_12"))) << corps.toStdString();
    EXPECT_TRUE(corps.contains(QStringLiteral("line_10_13")));
}
