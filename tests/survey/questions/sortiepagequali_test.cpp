// What the closed question writes into a generated page: its rendering
// code, boxes and lists, drop-down lists, rotation and answer-control lines,
// checks, table rows and widgets.
#include "base/tobjtableauhtml.h"
#include "platform/standardfolders.h"
#include "platform/tstringlist.h"
#include "support/ecrivains.h"
#include "support/outilsexternes.h"
#include "survey/document/tlaffconditem.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/scriptsobligation.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfintableau.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tlobjpropflash.h"
#include "survey/model/tvultarmultimedia.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvpropcurseur.h"
#include "survey/questions/tdvquali.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace testing::internal {
// Replaces gtest's default printing, which treats a QString as a container and lists its
// characters one by one. With this, a failed comparison of generated HTML shows the text itself.
// It must stay above the tests, before gtest's printer is first used for the type.
template <> class UniversalPrinter<QString>
{
public:
    static void Print(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
};
// Prints one entry per line, so that a failed comparison of two generated pages can be read line
// against line.
template <> class UniversalPrinter<QStringList>
{
public:
    static void Print(const QStringList& l, std::ostream* os)
    {
        for (const QString& s : l)
            *os << "\n    " << s.toStdString();
    }
};
} // namespace testing::internal

namespace {

// Holds a page set with exactly one page, which is why the tests pass page index 0. Script lines
// pile up in the page's lists, so a test takes a new TPageEssai wherever it wants to see the lines
// of a single generation. It must outlive the generations that write to it, because the question
// is handed the address of `pages`.
struct TPageEssai
{
    TLDVPageHTML pages;
    TPageEssai() { pages.Add(std::make_unique<TDVPageHTML>()); }
    TDVPageHTML& page() { return *pages.GetItem(0); }
};

QStringList Lignes(const TStringList& l)
{
    return l.ToQStringList();
}

// Wraps generated lines in the form the scripts reach as document.MRLFLD. The text must keep
// starting with the six characters "<html>": LinkReminderReadsEveryAnswer cuts them off with
// mid(6) to put its own head in front of the body.
QString PageFormulaire(const QStringList& corps)
{
    return QStringLiteral("<html><body><form name=\"MRLFLD\">\n") + corps.join(u'\n') +
           QStringLiteral("\n</form></body></html>");
}

// Gives each test its own temporary folder and document. The folder plays two parts: its "systeme"
// subfolder path is the root of the standard folders, and the document's file name lies directly
// in it, so files generated beside the document land there and vanish with it.
class SortiePageQuali : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs once per test, so registration must accept being repeated when several tests share
        // a process.
        RegistreClassesQuestionsDV();
        StandardFolders::SetRoot(dossier.filePath(QStringLiteral("systeme")));
        // Only the path is set and no such file is created. The path matters because the Flash
        // data file is looked for beside it.
        doc.SetFichier(dossier.filePath(QStringLiteral("etude.dvs")));
    }
    // The root is shared by the whole process, and the folder it points to is deleted with the
    // fixture. Without the reset, a later test could read a path that no longer exists.
    void TearDown() override { StandardFolders::Reset(); }

    // A closed question of `n` answers "R1".."Rn" (and the trailing empty
    // one) appended to the document.
    TDVQuali* Question(int n, TTypePresQuali pres = TTypePresQuali::tqCocheNoPuceGauche,
                       TTypeRepQuali rep = TTypeRepQuali::tqUneSeule)
    {
        auto q = CreateObjetDV<TDVQuali>(&doc, QStringLiteral("Question"));
        q->SetPresentation(pres);
        q->SetRepQuali(rep);
        // Runs to n + 1 to add the trailing empty answer: Question(3) makes R1, R2, R3 and one
        // without a label. The generated pages must leave that last one out.
        for (int i = 1; i <= n + 1; ++i)
            q->AddChild(CreateObjetDV<TDVReponse>(&doc, i <= n ? QStringLiteral("R%1").arg(i) : QString()));
        // The document takes ownership and returns an index, which is turned back into a pointer
        // here because `q` is empty after the move. The caller gets a borrowed pointer and must
        // not delete it.
        auto* e = dynamic_cast<TDVQuali*>(doc.GetObjetDV(doc.AddObjetDV(std::move(q))));
        doc.Maj();
        return e;
    }
    // Writes the bytes as they are, creating the parent folders first, and returns the full path.
    // A name used before is overwritten, which lets a test swap templates under one name. The
    // QFile closes when the function returns, so the content is on disk before the caller uses the
    // path.
    QString Fichier(const QString& nom, const QByteArray& contenu)
    {
        const QString chemin = dossier.filePath(nom);
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return chemin;
    }
    // Makes a real picture of the given size, for tests where the generator reads its dimensions.
    // "PNG" is named explicitly because the callers use .gif names: Qt would otherwise choose the
    // format from the suffix, and it has no GIF writer.
    QString Image(const QString& nom, int l, int h)
    {
        const QString chemin = dossier.filePath(nom);
        QImage image(l, h, QImage::Format_RGB32);
        image.fill(Qt::white);
        EXPECT_TRUE(image.save(chemin, "PNG"));
        return chemin;
    }
    // Returns the HTML of the answer area alone. Script calls do not come back here: they go to
    // the page set last given through SetTLDVPageHTML, so a test that reads the page's lists has
    // to set that before calling.
    static QStringList Saisie(TObjetDV& e)
    {
        TStringList l;
        e.GetRepresentSaisieHTML(nullptr, l);
        return l.ToQStringList();
    }

    // Declared before the document, so it is destroyed after it and the files remain in place
    // while the document is torn down.
    QTemporaryDir dossier;
    TLDVNode doc;
};

} // namespace

// ---- rendering code ---------------------------------------------------------------------------

TEST_F(SortiePageQuali, RenderingCodeByKindModeAndDeployment)
{
    TDVQuali* q = Question(2);
    // Maps each presentation to the number of its rendering code, so it pins the numeric values of
    // the enumeration as well as the grouping. Several presentations share a code: the three
    // cursor forms give 4, and drop-down lists and both tab forms give 3.
    const struct
    {
        TTypePresQuali pres;
        int code;
    } kinds[] = {{TTypePresQuali::tqListe, 3},
                 {TTypePresQuali::tqCocheNumGauche, 0},
                 {TTypePresQuali::tqCocheNumDroite, 0},
                 {TTypePresQuali::tqCocheNonNumGauche, 1},
                 {TTypePresQuali::tqCocheNonNumDroite, 1},
                 {TTypePresQuali::tqCocheNoPuceGauche, 2},
                 {TTypePresQuali::tqCocheNoPuceDroite, 2},
                 {TTypePresQuali::tqCurseur, 4},
                 {TTypePresQuali::tqImageMAP, 5},
                 {TTypePresQuali::tqCurseurSansBarre, 4},
                 {TTypePresQuali::tqCurseurSansImage, 4},
                 {TTypePresQuali::tqFlash, 6},
                 {TTypePresQuali::tqOrdonneeFlash, 7},
                 {TTypePresQuali::tqOrdonneeHTML, 8},
                 {TTypePresQuali::tqTabFlash, 3},
                 {TTypePresQuali::tqTabHTML, 3},
                 {TTypePresQuali::tqSelectRepByHTML, 9}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(static_cast<int>(k.pres));
        q->SetPresentation(k.pres);
        EXPECT_EQ(static_cast<int>(q->GetTypePresent()), k.code);
    }

    // Paper prints every non-box kind plainly, except an image map.
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuImpressionPapier;
    q->SetPresentation(TTypePresQuali::tqImageMAP);
    EXPECT_EQ(q->GetTypePresent(), TTypePresListe::tqPresImageMAP);
    q->SetPresentation(TTypePresQuali::tqListe);
    EXPECT_EQ(q->GetTypePresent(), TTypePresListe::tqNone);
    // A box presentation keeps its own code on paper, unlike the drop-down list just above, which
    // falls back to tqNone.
    q->SetPresentation(TTypePresQuali::tqCocheNumGauche);
    EXPECT_EQ(q->GetTypePresent(), TTypePresListe::tqNum);

    // The question still has the numbered boxes that gave tqNum on paper. Once deployment mode and
    // teCAMI are set it gives tqPresCAMI, so the target overrides the presentation.
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
    doc.OptionDoc().SetParamExploit(TTypeExploitation::teCAMI);
    EXPECT_EQ(q->GetTypePresent(), TTypePresListe::tqPresCAMI);
}

// ---- boxes ------------------------------------------------------------------------------------------

TEST_F(SortiePageQuali, NumberedSingleAnswerListAndPlainTable)
{
    TDVQuali* q = Question(3, TTypePresQuali::tqCocheNumGauche);
    doc.SetJavaScript(false);
    const QStringList l = Saisie(*q);
    // One line opens the list, one closes it and each answer takes two: 2 + 3 * 2 = 8. The check
    // is an ASSERT because l[1] is read below.
    ASSERT_EQ(l.size(), 2 + 3 * 2) << testing::PrintToString(l);
    EXPECT_EQ(l.first(), QStringLiteral("<OL>"));
    EXPECT_EQ(l.last(), QStringLiteral("</OL>"));
    // The three radios share the name Q1R1, which makes them one group in the browser: choosing
    // one releases the others.
    EXPECT_EQ(l.filter(QStringLiteral("TYPE=\"RADIO\" NAME=\"Q1R1\"")).size(), 3);
    // Answer ids count from 0 here, so answer 1 is rep_0_0, while the VALUE that is posted counts
    // from 1.
    EXPECT_EQ(l[1], QStringLiteral("<LI id=\"rep_0_0\">"));
    // A fourth value would mean that the trailing empty answer had been given a box.
    EXPECT_FALSE(l.join(u'\n').contains(QLatin1String("VALUE=\"4\"")));

    // Plain boxes: a table with its colour line.
    TPageEssai p;
    // From here a page set is needed, because the colouring call is stored on the page and not
    // returned with the table.
    q->SetPresentation(TTypePresQuali::tqCocheNoPuceGauche);
    q->SetUseCouleurLigneHTML(true);
    // Colours are held with red in the low byte and written to the page as RRGGBB: 0x0000FF comes
    // out as 'FF0000'. The green 0x00FF00 reads the same both ways, so the even colour is the one
    // that shows the swap.
    q->SetCouleurPaireHTML(0x0000FF);
    q->SetCouleurImpaireHTML(0x00FF00);
    q->SetTLDVPageHTML(&p.pages, 0);
    const QStringList t = Saisie(*q);
    EXPECT_EQ(t.first(),
              QStringLiteral(
                  "<TABLE width=\"100%\" cellspacing=\"0\" cellpadding=\"\"0 border=\"0\" ID=\"TB_0\">"));
    // Table rows count from 1, unlike the list items above, which start at rep_0_0.
    EXPECT_EQ(t[1], QStringLiteral("<TR id=\"line_0_1\">"));
    EXPECT_EQ(t.last(), QStringLiteral("</TABLE>"));
    // The call names the table by the id written in its opening tag, TB_0. The two must agree for
    // the colours to reach the rows.
    EXPECT_EQ(Lignes(p.page().ListeTableCouleurLigne),
              QStringList{"TableLineColor('TB_0','FF0000','00FF00',false,true)"});
    EXPECT_TRUE(p.pages.UseCouleurLigne);
}

// Answers run down the columns, and the columns that come first take the remainder. Seven answers
// over three columns give 7 / 3 = 2 with 1 left over, so heights 3, 2, 2. Ten over four give 2
// with 2 left over, so 3, 3, 2, 2. The table is read back through a DOM, cell by cell, and
// compared with a layout rebuilt from those heights.
TEST_F(SortiePageQuali, AnswersDealtIntoColumns)
{
    const struct
    {
        int reponses, colonnes;
        // Answers held by each column. The first entry is the largest, so it is also the number of
        // table rows.
        QList<int> hauteurs;
    } cas[] = {{7, 3, {3, 2, 2}}, {10, 4, {3, 3, 2, 2}}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.reponses);
        // A document of its own for each case keeps the question in first place, so both cases
        // expect the same TB_0, cell_0 and line_0 prefixes.
        TLDVNode d;
        auto q = CreateObjetDV<TDVQuali>(&d);
        for (int i = 1; i <= c.reponses + 1; ++i)
            q->AddChild(
                CreateObjetDV<TDVReponse>(&d, i <= c.reponses ? QStringLiteral("R%1").arg(i) : QString()));
        auto* e = dynamic_cast<TDVQuali*>(d.GetObjetDV(d.AddObjetDV(std::move(q))));
        d.Maj();
        d.SetJavaScript(false);
        e->SetRepEnPlusieursColonne(true);
        e->SetNbrColonne(c.colonnes);
        const QStringList l = Saisie(*e);
        SKIP_SANS_OUTIL("node");
        // Per column, the answers it holds (from the box values) and the
        // ids of its filler cells.
        const TResultatDom r =
            ExecuteDom(PageFormulaire(l),
                       QStringLiteral("var t=document.getElementById('TB_0'),out=[];"
                                      "for(var j=0;j<%1;j++){var v=[],f=[];"
                                      "for(var r=0;r<t.rows.length;r++){var c=t.rows[r].cells[j];"
                                      "var i=c.querySelector('input');if(i)v.push(i.value+'@'+c.id);else "
                                      "f.push(c.id+':'+c.innerHTML)}"
                                      "out.push(v.join(',')+'|'+f.join(','))}out.join(' / ')")
                           .arg(c.colonnes));
        // Stops before the comparison, since a script error leaves no result worth reading.
        ASSERT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
        QStringList attendu;
        // Runs on from column to column, because answers are numbered downwards. With seven
        // answers, column 0 expects 1, 2, 3, column 1 expects 4, 5 and column 2 expects 6, 7.
        int k = 1;
        for (int j = 0; j < c.colonnes; ++j) {
            QStringList v, f;
            // Goes down to the tallest column, so short columns also expect their fillers. For
            // seven answers, column 1 gives "4@cell_0_1_1,5@cell_0_1_2|line_0_1_3:&nbsp;": a
            // filler cell has an id starting with line_, not cell_, and holds a non-breaking
            // space.
            for (int ligne = 1; ligne <= c.hauteurs[0]; ++ligne)
                if (ligne <= c.hauteurs[j])
                    v << QStringLiteral("%1@cell_0_%2_%3").arg(k++).arg(j).arg(ligne);
                else
                    f << QStringLiteral("line_0_%1_%2:&nbsp;").arg(j).arg(ligne);
            attendu << v.join(u',') + u'|' + f.join(u',');
        }
        EXPECT_EQ(r.result, attendu.join(QLatin1String(" / ")));
    }
}

// ---- rotation and answer controls -------------------------------------------------------------

TEST_F(SortiePageQuali, RotationAndAnswerControlLines)
{
    TDVQuali* q = Question(4, TTypePresQuali::tqCocheNonNumGauche, TTypeRepQuali::tqIllimite);
    doc.SetJavaScript(false);
    q->SetFctOnly(true);
    q->FctQuestions().Add(3);
    // The page set must be given before Saisie runs, since that is where the script lines go. The
    // HTML is dropped: this test reads only the lists left on the page.
    const auto ecrit = [&](TPageEssai& p) {
        q->SetTLDVPageHTML(&p.pages, 0);
        Saisie(*q);
    };

    // Rotation is still off, so no rotation line is expected. The control line pairs each box id,
    // counted from 0, with its answer number, counted from 1: rep_0_2 goes with 3.
    TPageEssai sans;
    ecrit(sans);
    EXPECT_EQ(sans.page().ListeRotations.Count(), 0);
    EXPECT_EQ(
        Lignes(sans.page().ListeFctOnlyOrExclude),
        QStringList{"AddCtrlItem('Q1',[['rep_0_0',1],['rep_0_1',2],['rep_0_2',3],['rep_0_3',4]],true)"});

    q->SetRotation(true);
    q->SetIsQuestLiaisEnrichit(true);
    q->SetUseCheckExclusion(true);
    // Makes answer 2 the exclusive one. In the boxes below it stays out of the rotation.
    q->SetRepCheckExclusion(2);
    TPageEssai avec;
    ecrit(avec);
    // Of rep_0_0 to rep_0_3, two are left to rotate. rep_0_1 is the exclusive answer 2, and
    // rep_0_3 is the last answer, which keeps its place in a question marked by
    // SetIsQuestLiaisEnrichit.
    EXPECT_EQ(Lignes(avec.page().ListeRotations), QStringList{"RotationTbl(['rep_0_0','rep_0_2']);"});
    EXPECT_TRUE(avec.pages.Rotation);
    EXPECT_TRUE(avec.pages.FctOnlyOrExclude);

    // Drop-down lists keep the exclusive answer in the rotation.
    q->SetPresentation(TTypePresQuali::tqListe);
    // A limit of one answer gives a single list, so the ids carry list number 1. Answer 2 is back
    // in the rotation, while the last answer, 4, is still left out.
    q->SetRepQuali(TTypeRepQuali::tqlimite);
    q->SetNbReponses(1);
    TPageEssai liste;
    ecrit(liste);
    EXPECT_EQ(Lignes(liste.page().ListeRotations),
              QStringList{"RotationTbl(['opt_0_1_1','opt_0_1_2','opt_0_1_3']);"});
}

// ---- drop-down lists --------------------------------------------------------------------------

TEST_F(SortiePageQuali, DropDownListsLimitedAndUnlimited)
{
    TDVQuali* q = Question(4, TTypePresQuali::tqListe, TTypeRepQuali::tqlimite);
    // A limit of 3 makes three lists, Q1R1 to Q1R3, each offering the four answers after an empty
    // choice. That is the source of the 3 empty options and the 3 * 4 = 12 numbered ones checked
    // below.
    q->SetNbReponses(3);
    TPageEssai p;
    q->SetTLDVPageHTML(&p.pages, 0);
    const QStringList l = Saisie(*q);
    // The hidden field named after the question carries the limit.
    EXPECT_EQ(l.first(), QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"Q1\" VALUE=\"3\">"));
    EXPECT_EQ(
        l.filter(QStringLiteral("<SELECT")),
        (QStringList{"<SELECT NAME=\"Q1R1\"  >", "<SELECT NAME=\"Q1R2\"  >", "<SELECT NAME=\"Q1R3\"  >"}));
    EXPECT_EQ(l.filter(QStringLiteral("<OPTION VALUE=\"\">  </OPTION>")).size(), 3);
    const QStringList options = l.filter(QStringLiteral("<OPTION ID="));
    // An ASSERT, because options[0] is read further down.
    ASSERT_EQ(options.size(), 12);
    // section(u'"', 1, 1) takes the text between the first two quotes, which is the id. The set
    // drops duplicates, so 12 entries mean 12 different ids.
    QSet<QString> ids;
    for (const QString& o : options)
        ids.insert(o.section(u'"', 1, 1));
    EXPECT_EQ(ids.size(), 12) << "option ids are unique on the page";
    EXPECT_EQ(options[0].toStdString(),
              std::string("<OPTION ID=\"opt_0_1_1\" VALUE=\"1\"> <FONT FACE=\"Arial\" SIZE=3 "
                          "COLOR=000000>R1</FONT> </OPTION>"));

    q->SetRepQuali(TTypeRepQuali::tqIllimite);
    const QStringList u = Saisie(*q);
    // Without a limit there is one list per answer, four here, and they all share the name Q1R1.
    // Their options carry no id, so the fourth answer appears as the same line four times.
    EXPECT_EQ(u.filter(QStringLiteral("<SELECT")), QStringList(4, QStringLiteral("<SELECT NAME=\"Q1R1\" >")));
    EXPECT_EQ(
        u.filter(QStringLiteral(
                     "<OPTION VALUE=\"4\" > <FONT FACE=\"Arial\" SIZE=3 COLOR=000000>R4</FONT> </OPTION>"))
            .size(),
        4);

    // Answers read from a text file; none when the file is missing.
    q->SetUseFichierTexte(true);
    q->SetRepQuali(TTypeRepQuali::tqUneSeule);
    // The path is valid but nothing exists there. The list is still written with its empty choice,
    // so a missing file gives a well-formed page with nothing to choose.
    q->SetFichierTexte(dossier.filePath(QStringLiteral("absent.txt")));
    EXPECT_EQ(Saisie(*q),
              (QStringList{"<SELECT NAME=\"Q1R1\">", "<OPTION VALUE=\"\">  </OPTION>", "</SELECT>"}));
    // The file's lines replace the answers R1 to R4 and take their values from their order,
    // starting at 1. The CRLF endings must not reach the options, and the final line end must not
    // produce a third one.
    q->SetFichierTexte(Fichier(QStringLiteral("villes.txt"), "Lyon\r\nNantes\r\n"));
    EXPECT_EQ(Saisie(*q), (QStringList{"<SELECT NAME=\"Q1R1\">", "<OPTION VALUE=\"\">  </OPTION>",
                                       "<OPTION VALUE=\"1\"> Lyon </OPTION>",
                                       "<OPTION VALUE=\"2\"> Nantes </OPTION>", "</SELECT>"}));
}

// ---- checks ---------------------------------------------------------------------------------------

TEST_F(SortiePageQuali, MandatoryAndMinimumChecks)
{
    TDVQuali* q = Question(3);
    // Field names follow this number and not the question's place, hence Q5R1 below, while 'idx0'
    // does not follow it.
    q->SetNoVulQuestion(5);
    q->SetIsObligatoire(true);
    TPageEssai p;
    // GenObligatoire receives the page set as an argument, so SetTLDVPageHTML is not needed for
    // the checks.
    q->GenObligatoire(&p.pages, 0);
    EXPECT_TRUE(p.pages.IsQuestObligatoire);
    // A single answer in boxes is one radio group, so one field is passed instead of an array, and
    // the last argument, the least number of answers, is null.
    EXPECT_EQ(Lignes(p.page().TSLOblig),
              QStringList{"result = verifQuestions (Fo.Q5R1,'idx0',false,null,null,false,null) && result;"});

    // Exact check line for each way of laying out the fields, with a limit of two answers out of
    // three. What varies is the number of fields listed and the ranking pair: "true,2" when
    // answers are ranked, "false,null" otherwise. Plain lists name two fields, one per answer
    // allowed, while ranked lists name three, one per answer.
    const struct
    {
        const char* cas;
        TTypePresQuali pres;
        bool ordonnee;
        const char* ligne;
    } cas[] = {
        {"boxes", TTypePresQuali::tqCocheNoPuceGauche, false,
         "result = verifQuestions ([Fo.Q5R1,Fo.Q5R2,Fo.Q5R3],'idx0',false,null,null,false,2) && result;"},
        // One list per answer allowed: an answer in any of them counts.
        {"lists", TTypePresQuali::tqListe, false,
         "result = verifQuestions ([Fo.Q5R1,Fo.Q5R2],'idx0',false,null,null,false,2) && result;"},
        {"tabs", TTypePresQuali::tqTabHTML, false,
         "result = verifQuestions ([Fo.Q5R1,Fo.Q5R2,Fo.Q5R3],'idx0',false,null,null,false,2) && result;"},
        {"ordered boxes", TTypePresQuali::tqCocheNoPuceGauche, true,
         "result = verifQuestions([Fo.Q5R1,Fo.Q5R2,Fo.Q5R3],'idx0',true,2,null,false,2) && result;"},
        // Every ranked presentation is asked what the grid asks.
        {"ordered HTML", TTypePresQuali::tqOrdonneeHTML, true,
         "result = verifQuestions([Fo.Q5R1,Fo.Q5R2,Fo.Q5R3],'idx0',true,2,null,false,2) && result;"},
        {"ranked lists", TTypePresQuali::tqListe, true,
         "result = verifQuestions([Fo.Q5R1,Fo.Q5R2,Fo.Q5R3],'idx0',true,2,null,false,2) && result;"},
        // A cursor holds one answer, no rank.
        {"ranked cursor", TTypePresQuali::tqCurseur, true,
         "result = verifQuestions ([Fo.Q5R1,Fo.Q5R2,Fo.Q5R3],'idx0',false,null,null,false,2) && result;"},
    };
    q->SetRepQuali(TTypeRepQuali::tqlimite);
    q->SetNbReponses(2);
    // More than the question can take, on purpose. The limit of 2 caps it, so both the check line
    // and CheckMinRep expect 2 as the least number.
    q->SetMinReponse(4);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        q->SetPresentation(c.pres);
        q->SetOrdonnee(c.ordonnee);
        // A new page set for each case, so that the list holds this case's line alone.
        TPageEssai m;
        q->GenObligatoire(&m.pages, 0);
        EXPECT_EQ(Lignes(m.page().TSLOblig), QStringList{QString::fromUtf8(c.ligne)});
        // The minimum check names the three answer fields for every layout, even for plain lists
        // that have two. Only the ranking flag follows the case.
        EXPECT_EQ(
            Lignes(m.page().JvsVerifBornes),
            QStringList{QStringLiteral("CheckMinRep(new Array(LaForm.Q5R1,LaForm.Q5R2,LaForm.Q5R3),2,%1,true,"
                                       "\"idx0\",false,2)")
                            .arg(c.ordonnee ? QLatin1String("true") : QLatin1String("false"))});
    }
    // Lists of any number of answers share one name: the field is all of
    // them. The least number asked is bounded by every answer the question
    // takes, not by the count it keeps. One answer kept in a field of its
    // own per answer (an ordering widget, the grid of ranks) may stand in
    // any of them.
    q->SetPresentation(TTypePresQuali::tqListe);
    q->SetOrdonnee(false);
    // The asked minimum is still 4 and the kept count still 2. With no limit the question takes
    // its three answers, so the minimum becomes 3.
    q->SetRepQuali(TTypeRepQuali::tqIllimite);
    {
        TPageEssai m;
        q->GenObligatoire(&m.pages, 0);
        EXPECT_EQ(Lignes(m.page().TSLOblig),
                  QStringList{"result = verifQuestions (Fo.Q5R1,'idx0',false,null,null,false,3) && result;"});
    }
    q->SetRepQuali(TTypeRepQuali::tqUneSeule);
    for (const bool ordonnee : {false, true}) {
        SCOPED_TRACE(ordonnee);
        // Covers the two layouts where a single answer has a field per answer: an ordering widget
        // that is not ranked, then boxes that are. Both list the three fields, with no rank and no
        // minimum.
        q->SetPresentation(ordonnee ? TTypePresQuali::tqCocheNoPuceGauche : TTypePresQuali::tqOrdonneeHTML);
        q->SetOrdonnee(ordonnee);
        TPageEssai m;
        q->GenObligatoire(&m.pages, 0);
        EXPECT_EQ(Lignes(m.page().TSLOblig),
                  QStringList{
                      "result = verifQuestions ([Fo.Q5R1,Fo.Q5R2,Fo.Q5R3],'idx0',false,null,null,false,null) "
                      "&& result;"});
    }
    SKIP_SANS_OUTIL("node");
    // The two check functions are declared as stubs so that the lines stand in a complete script.
    // An empty string from ErreurNodeCheck is a pass.
    EXPECT_EQ(
        ErreurNodeCheck(
            QStringLiteral("var Fo,LaForm,result;function verifQuestions(){}function CheckMinRep(){}\n") +
            QString::fromUtf8(cas[0].ligne) + u'\n' + QString::fromUtf8(cas[2].ligne))
            .toStdString(),
        "");
}

// A question a mandatory link asks for is answered by any of its answers,
// whatever limit or count it keeps: the reminder reads every answer's
// field, as the page's own check does.
TEST_F(SortiePageQuali, LinkReminderReadsEveryAnswer)
{
    TDVQuali* q = Question(5, TTypePresQuali::tqCocheNoPuceGauche, TTypeRepQuali::tqlimite);
    q->SetNoVulQuestion(1);
    SKIP_SANS_OUTIL("node");
    QString bibliotheque;
    for (const char* s : {"commun.js", "controles.js", "traiteresult.js"}) {
        QFile f(QStringLiteral(":/scripts/") + QLatin1String(s));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        bibliotheque += QString::fromUtf8(f.readAll()) + u'\n';
    }
    // Each case ticks answer 5, which lies beyond the count kept (2 or 1). Code that read only as
    // many fields as that count would still call the question unanswered.
    const struct
    {
        const char* nom;
        TTypeRepQuali rep;
        int compte;
        bool ordonnee;
        // In the ranked case Q1R5 is a group of radios, one per rank, so the script has to pick
        // one with [0].
        const char* donne; // JS: ticks answer 5 in form F
    } cas[] = {
        {"up to 2 answers", TTypeRepQuali::tqlimite, 2, false, "F.Q1R5.checked=true;"},
        {"any number, count 1", TTypeRepQuali::tqIllimite, 1, false, "F.Q1R5.checked=true;"},
        {"ranked, up to 2 answers", TTypeRepQuali::tqlimite, 2, true, "F.Q1R5[0].checked=true;"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        q->SetRepQuali(c.rep);
        q->SetNbReponses(c.compte);
        q->SetOrdonnee(c.ordonnee);
        // The two variables are declared ahead of the library in the same script block. mid(6)
        // removes the "<html>" that PageFormulaire writes, since this page opens with its own tag
        // and head.
        const QString html = QStringLiteral("<html><head><script>\nvar ObjSelect=null,"
                                            "CouleurRappelOblig='red';\n%1</script></head>")
                                 .arg(bibliotheque) +
                             PageFormulaire(Saisie(*q)).mid(6);
        // The generated condition is evaluated twice in one script, before and after the tick.
        // Passing both texts to a single arg() call replaces them in one pass, so a percent sign
        // followed by a digit inside the generated text is not taken for a placeholder.
        const TResultatDom r = ExecuteDom(
            html,
            QStringLiteral("var LaForm=document.MRLFLD,F=LaForm,ZoneTest='';var avant=%1;%2[avant,%1].join()")
                .arg(GetJvsQuestionNonRepondue(*q), QString::fromUtf8(c.donne)));
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
        // "true" before the tick means the question is reported as unanswered, and "false" after
        // it means the reminder has seen answer 5.
        EXPECT_EQ(r.result, QStringLiteral("true,false")) << GetJvsQuestionNonRepondue(*q).toStdString();
    }
}

// A row of a table of questions holds a question of any number of
// answers: its boxes take every answer, whatever count it keeps, as boxes
// outside a table do.
TEST_F(SortiePageQuali, TableRowTakesEveryAnswer)
{
    // Objects are appended in order, so the question has to be created between the opening and
    // closing markers to become a row of the table.
    doc.AddObjetDV(CreateObjetDV<TDVDebTableau>(&doc));
    TDVQuali* q = Question(4, TTypePresQuali::tqCocheNoPuceGauche, TTypeRepQuali::tqIllimite);
    doc.AddObjetDV(CreateObjetDV<TDVFinTableau>(&doc));
    doc.Maj();
    // Scripts stay on here, unlike in the tests that compare markup, because the boxes' click
    // handlers are what is being tried.
    doc.SetJavaScript(true);
    // One answer kept for a question without a limit. Handlers that took this as a maximum would
    // refuse the second and third clicks below.
    q->SetNbReponses(1);
    TPageEssai p;
    TStringList ligne, verif;
    q->GenTableau(nullptr, ligne, true, true);
    // Collects the script functions the boxes call. The shared script and the message text are
    // added after it, so that the handlers find what they need on this small page.
    GenJvsCheckResponses(verif, p.pages);
    QFile commun(QStringLiteral(":/scripts/commun.js"));
    ASSERT_TRUE(commun.open(QIODevice::ReadOnly));
    verif.Add(QString::fromUtf8(commun.readAll()));
    verif.Add(
        QStringLiteral("var CST_Mess_010=\"Le nombre requis de réponses pour cette question est de\";"));
    SKIP_SANS_OUTIL("node");
    const TResultatDom r = ExecuteDom(
        QStringLiteral("<html><head><script>\n%1\n</script></head><body><form name=\"MRLFLD\"><table>%2"
                       "</table></form></body></html>")
            .arg(Lignes(verif).join(u'\n'), Lignes(ligne).join(u'\n')),
        // jsdom leaves the form out of a handler's scope: its count field
        // is given to the handler as a browser gives it.
        QStringLiteral("var F=document.MRLFLD;window.Q1=F.Q1;F.Q1R2.click();F.Q1R4.click();F.Q1R1.click();"
                       "[1,2,3,4].map(function(k){return F['Q1R'+k].checked?k:'-';}).join('')"));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    // Boxes 2, 4 and 1 were clicked, and the result is read in answer order: 1, 2 and 4 are ticked
    // and a dash stands for 3.
    EXPECT_EQ(r.result, QStringLiteral("12-4"));
    EXPECT_TRUE(r.records.isEmpty()) << QJsonDocument(r.records).toJson().toStdString();
}

// Picture boxes need a script line that shows the answers their fields already hold. It has three
// forms: an array of fields for any number of answers, one call per answer after init_valuesOrd
// when answers are ranked, and one call on the shared field for a single answer.
TEST_F(SortiePageQuali, BoxPictureInitialisationForms)
{
    TDVQuali* q = Question(2);
    q->SetNoVulQuestion(4);
    doc.OptionDoc().UseModeleCaseQuali = true;
    q->SetUseImagesCase(true);
    q->SetUseImagesCasePerso(true);
    // A bare signature is enough content: what matters for these lines is that the files exist and
    // what they are called.
    q->SetImagesCaseChecked(Fichier(QStringLiteral("on.gif"), "GIF89a"));
    q->SetImagesCaseEmpty(Fichier(QStringLiteral("off.gif"), "GIF89a"));
    q->SetImagesCaseDisabled(Fichier(QStringLiteral("gris.gif"), "GIF89a"));
    const struct
    {
        TTypeRepQuali rep;
        bool ordonnee;
        QStringList lignes;
    } cas[] = {
        {TTypeRepQuali::tqIllimite,
         false,
         {"init_Quali(new Array('Q4R1','Q4R2'),\"Q4\",true,\"on.gif\",\"gris.gif\");"}},
        {TTypeRepQuali::tqIllimite,
         true,
         {"init_valuesOrd(\"Q4\",2, true );", "init_Quali(\"Q4R1\",\"Q4\",false,\"on.gif\",\"gris.gif\");",
          "init_Quali(\"Q4R2\",\"Q4\",false,\"on.gif\",\"gris.gif\");"}},
        {TTypeRepQuali::tqUneSeule, false, {"init_Quali(\"Q4R1\",\"Q4\",false,\"on.gif\",\"gris.gif\");"}},
    };
    for (const auto& c : cas) {
        q->SetRepQuali(c.rep);
        q->SetOrdonnee(c.ordonnee);
        TPageEssai p;
        q->GenObligatoire(&p.pages, 0);
        EXPECT_EQ(Lignes(p.page().ListeInit_Perso), c.lignes);
        EXPECT_TRUE(p.page().UseListeInit_Perso);
    }
    // The question's own pictures are drawn without the document's models:
    // the answers their fields hold are shown all the same. Pictures that
    // cannot be found are not drawn: boxes take no picture script.
    doc.OptionDoc().UseModeleCaseQuali = false;
    {
        TPageEssai p;
        q->GenObligatoire(&p.pages, 0);
        // Compares with the last case because the loop left the question in that state, single
        // answer and not ranked. Reordering the cases would change what is expected here.
        EXPECT_EQ(Lignes(p.page().ListeInit_Perso), cas[2].lignes);
    }
    // One missing picture of the three is enough to drop the script line, although the other two
    // are still there.
    q->SetImagesCaseEmpty(QStringLiteral("absente.gif"));
    {
        TPageEssai p;
        q->GenObligatoire(&p.pages, 0);
        EXPECT_TRUE(Lignes(p.page().ListeInit_Perso).isEmpty());
    }
}

// Generates the full frame of a theme question, where the other tests mostly ask for the answer
// area. It checks the DIV around it, the script that builds the cookie, and that the question lets
// go of the page set afterwards, so that it holds no pointer to one that may be gone.
TEST_F(SortiePageQuali, OutputFrameClearsItsPageReferencesAndThemeCookie)
{
    auto q = CreateObjetDV<TDVQualiTheme>(&doc, QStringLiteral("Thème"));
    for (int i = 1; i <= 3; ++i)
        q->AddChild(CreateObjetDV<TDVReponse>(&doc, i <= 2 ? QStringLiteral("T%1").arg(i) : QString()));
    auto* t = dynamic_cast<TDVQualiTheme*>(doc.GetObjetDV(doc.AddObjetDV(std::move(q))));
    doc.Maj();
    t->SetRepQuali(TTypeRepQuali::tqIllimite);
    TPageEssai p;
    // An arbitrary start value: the call is expected to return it unchanged.
    int index = 7;
    EXPECT_EQ(t->GetHTML2(nullptr, &p.pages, 0, nullptr, nullptr, false, index), 7);
    TLDVPageHTML* pages = nullptr;
    // Starts at 0 and not at -1, so that finding -1 shows the call really wrote it.
    int idx = 0;
    t->getTLDVPageHTML(pages, idx);
    EXPECT_EQ(pages, nullptr);
    EXPECT_EQ(idx, -1);
    EXPECT_TRUE(p.page().CorpsHTML[0].startsWith(QLatin1String("<DIV")));
    EXPECT_EQ(p.page().CorpsHTML.ToQStringList().last(), QStringLiteral("</DIV>"));
    const QStringList jvs = Lignes(p.page().Jvs);
    // Guards the read of jvs[7] below.
    ASSERT_GE(jvs.size(), 8);
    EXPECT_EQ(jvs[0], QStringLiteral(" function GenCookie()"));
    EXPECT_EQ(jvs[7], QStringLiteral("if (document.MRLFLD.Q1R1.checked)"));
    // One test per labelled answer, T1 and T2. The trailing empty answer must not get a third.
    EXPECT_EQ(jvs.filter(QStringLiteral("checked)")).size(), 2);
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(jvs.join(u'\n')).toStdString(), "");
}

// ---- tables ---------------------------------------------------------------------------------------

TEST_F(SortiePageQuali, TableCellsSpanTheWidestQuestion)
{
    doc.AddObjetDV(CreateObjetDV<TDVDebTableau>(&doc));
    // The widest question sets the width of the table: one label and five answers make six
    // columns, and shorter rows are expected to fill them by widening their last cell.
    TDVQuali* large = Question(5);
    TDVQuali* trois = Question(3);
    TDVQuali* liste = Question(4, TTypePresQuali::tqListe);
    doc.AddObjetDV(CreateObjetDV<TDVFinTableau>(&doc));
    doc.Maj();
    doc.SetJavaScript(false);
    // Cells in the row and span of the last one, which together must fill six columns. Five
    // answers: 6 cells of 1. Three answers: 1 + 1 + 1 + 3 = 6. The drop-down question: a label and
    // one cell spanning 5.
    const struct
    {
        TDVQuali* q;
        int cellules, span;
    } cas[] = {{large, 6, 1}, {trois, 4, 3}, {liste, 2, 5}};
    for (const auto& c : cas) {
        TObjTableauHTML m;
        int col = 0, ligne = 0;
        // The row must exist before cells are put in it.
        m.MakeLigne(0);
        c.q->GetCelluleTableau(nullptr, m, col, ligne);
        // `col` is advanced by reference and ends on the index of the last cell, so the number of
        // cells is col + 1.
        EXPECT_EQ(col + 1, c.cellules);
        EXPECT_EQ(m.GetCellule(col, 0)->Span, c.span);
    }

    // As HTML rows: a drop-down question has one cell after its label, for
    // its lists as for its head.
    TStringList ligneListe, teteListe, teteBoites;
    liste->GenTableau(nullptr, ligneListe, true, true);
    EXPECT_EQ(Lignes(ligneListe).filter(QStringLiteral("<TD")).size(), 2);
    EXPECT_EQ(Lignes(ligneListe).filter(QStringLiteral("<SELECT")).size(), 1);
    liste->GetReponseHtml(nullptr, teteListe);
    EXPECT_EQ(Lignes(teteListe).filter(QStringLiteral("<TD")).size(), 2);
    // In the row of heads the drop-down question has nothing to name, so its cell holds a
    // non-breaking space.
    EXPECT_EQ(Lignes(teteListe)[2], QStringLiteral("<TD >&nbsp;</TD>"));
    trois->GetReponseHtml(nullptr, teteBoites, false, true);
    EXPECT_EQ(Lignes(teteBoites).filter(QStringLiteral("<TD")).size(), 4);

    // Labels on the right end last.
    auto* debut = dynamic_cast<TDVDebTableau*>(doc.GetObjetDV(0));
    // The side of the labels is a property of the table's opening object, which is why `debut` is
    // passed below where the calls above pass nullptr.
    debut->LibelleLigneADroite = true;
    TObjTableauHTML m;
    int col = 0, ligne = 0;
    m.MakeLigne(0);
    trois->GetCelluleTableau(debut, m, col, ligne);
    // The last cell now holds the label and cell 0 the first radio, the reverse of the default
    // order.
    EXPECT_TRUE(m.GetCellule(col, 0)->Html.contains(QLatin1String("Question")));
    EXPECT_TRUE(m.GetCellule(0, 0)->Html.contains(QLatin1String("RADIO")));

    // Tells which presentations write a head per answer. Those that do advance the column from 0,
    // the label's place, to 3. The others return false and leave it at 0.
    const struct
    {
        TTypePresQuali pres;
        bool tete;
    } tetes[] = {{TTypePresQuali::tqListe, false},           {TTypePresQuali::tqCurseur, false},
                 {TTypePresQuali::tqImageMAP, false},        {TTypePresQuali::tqCurseurSansBarre, false},
                 {TTypePresQuali::tqCurseurSansImage, true}, {TTypePresQuali::tqCocheNumGauche, true}};
    for (const auto& t : tetes) {
        SCOPED_TRACE(static_cast<int>(t.pres));
        trois->SetPresentation(t.pres);
        TObjTableauHTML h;
        int c = 0, r = 0;
        h.MakeLigne(0);
        EXPECT_EQ(trois->GetColonneTableau(nullptr, h, c, r), t.tete);
        EXPECT_EQ(c, t.tete ? 3 : 0);
    }
}

// A conditional row is written to the page by a script that tests a hidden field, so its labels
// sit inside script strings. Apostrophes, accents and double quotes must pass through that and
// still show correctly.
TEST_F(SortiePageQuali, ConditionalRowWithAQuoteInALabel)
{
    // Takes the first place, so the conditional question becomes the second and its hidden field
    // is TESTQ2.
    doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc, QStringLiteral("Source")));
    TDVQuali* q = Question(2);
    q->Fils(0)->SetLibelle(QStringLiteral("l'été"));
    q->SetLibelle(QStringLiteral("Quand l'été ?"));
    doc.Maj();
    TLAffCondItem& conditions = doc.OptionDoc().LstAffCond();
    conditions.SetUseAbsoluteIndexDest(false);
    auto condition = std::make_unique<TAffCondItem>(&conditions);
    condition->SetObjIndexSrce(doc.GetObjetDV(0));
    condition->SetObjIndexDest(q);
    condition->SetStatut(TTypeAffichage::taAfficher);
    // The row is shown when the source question has answer 1.
    condition->LRep.Assign(QStringList{QStringLiteral("1")});
    // The condition is filled in completely first, because the pointer is empty once it has been
    // moved into the collection.
    conditions.Add(std::move(condition));
    q->SetAffichageConditionnel(true);
    q->SetInformationQuestion(QStringLiteral("L'été \"chaud\""));
    doc.OptionDoc().UseBulleAideInformation = true;
    // Even with scripts turned off for the document, the conditional row comes wrapped in a SCRIPT
    // block, as the lines below show.
    doc.SetJavaScript(false);
    TStringList l;
    q->GenTableau(nullptr, l, true, true);
    const QStringList lignes = Lignes(l);
    ASSERT_GE(lignes.size(), 5);
    EXPECT_TRUE(lignes[0].startsWith(QLatin1String("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ2\"")));
    EXPECT_EQ(lignes[1], QStringLiteral("<SCRIPT>"));
    EXPECT_EQ(lignes.last(), QStringLiteral("</SCRIPT>"));
    SKIP_SANS_OUTIL("node");
    for (const char* valeur : {"1", "0"}) {
        SCOPED_TRACE(valeur);
        QStringList page = lignes;
        // Only the hidden field's line is replaced, so the generated script runs unchanged with
        // the condition met ("1") and then not met ("0").
        page[0] =
            QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ2\" VALUE=\"%1\">").arg(QLatin1String(valeur));
        // innerHTML also contains the text of the script itself. The "0" case can therefore give
        // false only if the label is not written there as a plain l'été, that is, if its
        // apostrophe is escaped.
        const TResultatDom r =
            ExecuteDom(QStringLiteral("<html><body><form name=\"MRLFLD\"><table>\n") + page.join(u'\n') +
                           QStringLiteral("\n</table></form></body></html>"),
                       QStringLiteral("String(document.body.innerHTML.indexOf(\"l'été\")>=0)"));
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
        EXPECT_EQ(r.result, QLatin1String(valeur) == QLatin1String("1") ? QStringLiteral("true")
                                                                        : QStringLiteral("false"));
    }
}

// ---- widgets --------------------------------------------------------------------------------------

TEST_F(SortiePageQuali, SliderRestPictureAndCursorOrder)
{
    // Four answers and four cursor pictures, one position for each answer.
    TDVQuali* q = Question(4, TTypePresQuali::tqCurseur);
    for (int i = 1; i <= 4; ++i)
        q->Curseurs().Add(Image(QStringLiteral("pos%1.gif").arg(i), 10, 10));
    q->SetImageCurseurVertical(Image(QStringLiteral("barrev.gif"), 10, 80));
    TPageEssai p;
    q->SetTLDVPageHTML(&p.pages, 0);
    Saisie(*q);
    // Guards the read of the first entry below.
    ASSERT_EQ(p.page().ListeInit_Perso.Count(), 1);
    // With no pos0.gif in the folder, the picture at rest is the first position, pos1.gif, and the
    // pictures follow the order of the answers.
    EXPECT_EQ(
        p.page().ListeInit_Perso[0],
        QStringLiteral("Add_Elements(\"Q1R1\",\"CrsFgQ1\",\"CrsBgQ1\",\"imgQ1\", false, \"pos1.gif\", new "
                       "Array(\"pos1.gif\", \"pos2.gif\", \"pos3.gif\", \"pos4.gif\"), null, true)"));
    // No property refers to this picture. Its presence beside the others is enough to make it the
    // picture at rest.
    Image(QStringLiteral("pos0.gif"), 10, 10);
    // A vertical slider lists its pictures from last to first. The cell height of 80 comes from
    // the vertical bar picture created above.
    q->SetIsVertical(true);
    TPageEssai v;
    q->SetTLDVPageHTML(&v.pages, 0);
    const QStringList l = Saisie(*q);
    EXPECT_TRUE(
        l.join(u'\n').contains(QLatin1String("<td valign=\"middle\" height=\"80\"><img src=\"pos0.gif\"")));
    EXPECT_EQ(
        v.page().ListeInit_Perso[0],
        QStringLiteral("Add_Elements(\"Q1R1\",\"CrsFgQ1\",\"CrsBgQ1\",\"imgQ1\", true, \"pos0.gif\", new "
                       "Array(\"pos4.gif\", \"pos3.gif\", \"pos2.gif\", \"pos1.gif\"), null, true)"));
}

// Links the zones of an existing image map to answers. Each linked area gets an id, a click
// handler and the answer's label as its title, and the map is renamed after the question in both
// the map and the picture that uses it.
TEST_F(SortiePageQuali, ImageMapZonesSelectTheirAnswers)
{
    TDVQuali* q = Question(2, TTypePresQuali::tqImageMAP);
    q->SetIsMapping(true);
    q->SetFichierMapping(
        Fichier(QStringLiteral("carte.htm"),
                "<html><body><img src=\"plan.gif\" usemap=\"#m\"><map name=\"m\">"
                "<area shape=\"rect\" coords=\"0,0,1,1\"><area shape=\"rect\" coords=\"1,1,2,2\">"
                "<area shape=\"rect\" coords=\"2,2,3,3\"><area shape=\"rect\" coords=\"3,3,4,4\" "
                "title=\"libre\"></map></body></html>"));
    // Each line reads answer=area. Areas 1 and 2 both select answer 1 and area 3 selects answer 2.
    // The line starting with x names no answer, so area 4 keeps its own title and gets no handler.
    q->ZoneMapping().SetText(QStringLiteral("1=1\n1=2\n2=3\nx=4"));
    TPageEssai p;
    q->SetTLDVPageHTML(&p.pages, 0);
    const QStringList l = Saisie(*q);
    EXPECT_EQ(Lignes(p.page().ListeInit_Map),
              (QStringList{"ObjMAPQ1=new Array(new ObjReponseQuali('Q1DIVMAP1'))",
                           "init_Map('ObjMAPQ1','Q1',1, false);"}));
    SKIP_SANS_OUTIL("node");
    const TResultatDom r = ExecuteDom(
        PageFormulaire(l),
        QStringLiteral(
            "var a=document.getElementsByTagName('area'),o=[];"
            "for(var i=0;i<a.length;i++)o.push(a[i].id+'|'+a[i].getAttribute('onclick')+'|'+a[i].title);"
            "o.join(' ; ')+' ; '+document.getElementsByTagName('map')[0].name+' '+"
            "document.getElementsByTagName('img')[0].getAttribute('usemap')"));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    // The two areas of answer 1 share the id mapQ1_1. The fourth prints "null" because it has no
    // onclick attribute, and the map, called m in the source file, is now mapQ1.
    EXPECT_EQ(r.result,
              QStringLiteral("mapQ1_1|ClickReponse(ObjMAPQ1,1,'Q1R1',this, event, null, false)|R1 ; "
                             "mapQ1_1|ClickReponse(ObjMAPQ1,1,'Q1R1',this, event, null, false)|R1 ; "
                             "mapQ1_2|ClickReponse(ObjMAPQ1,2,'Q1R1',this, event, null, false)|R2 ; "
                             "|null|libre ; mapQ1 #mapQ1"));
}

// Generating a Flash question also writes an XML file beside the document. Its layout depends on
// UseDetails, so both layouts are compared byte for byte and then checked with xmllint.
TEST_F(SortiePageQuali, FlashDataFiles)
{
    TDVQuali* q = Question(2, TTypePresQuali::tqFlash);
    q->SetNbReponses(1);
    TLObjPropFlash& f = q->PropFlash();
    f.WidthFlash = 300;
    f.HeightFlash = 100;
    f.RapportLargeurHauteur = 1.5;
    TObjPropFlash* item = f.Add();
    // Ties the picture to answer 1, whose label becomes the picture's hint.
    item->Reponse = 1;
    item->SetImagePrincipale(QStringLiteral("a&b.jpg"));
    // The label has a less-than sign, an ampersand and double quotes, and the picture name above
    // has another ampersand, so escaping is tried in both attributes.
    q->Fils(0)->SetLibelle(QStringLiteral("Pain <frais> & \"chaud\""));
    const QString donnees = dossier.filePath(QStringLiteral("flash_0.xml"));
    TPageEssai p;
    q->SetTLDVPageHTML(&p.pages, 0);
    // Called for its side effect: this is what writes the data file.
    Saisie(*q);
    QFile diaporama(donnees);
    ASSERT_TRUE(diaporama.open(QIODevice::ReadOnly));
    // Read in binary mode, so the byte order mark and the CRLF line ends are part of the
    // comparison.
    EXPECT_EQ(
        diaporama.readAll(),
        QByteArray(
            "\xEF\xBB\xBF<DIAPORAMA>\r\n<PARAMETRES>\r\n<PARAM largeur=\"300\" nbMaxRep=\"1\" "
            "question=\"1\"\r\n"
            "       nbQuestVisible=\"3\" hintVisible=\"true\"\r\n"
            "       zoomLargeur=\"1.50\"  margeGauche=\"0\"\r\n"
            "       hauteur=\"100\" margeHaut=\"0\" margeBas=\"0\"\r\n       hauteurDetail=\"0\"\r\n"
            "       zoomImage=\"1.5\"\r\n       fctRetour='ReponseSelect'>\r\n</PARAM>\r\n</PARAMETRES>\r\n"
            "<LISTE_IMAGE>\r\n<IMAGE typeImg=\"principale\" src=\"a&amp;b.jpg\" "
            "hint=\"Pain &lt;frais&gt; &amp; &quot;chaud&quot;\">\r\n</IMAGE>\r\n</LISTE_IMAGE>\r\n"
            "</DIAPORAMA>\r\n"));
    // Closed before the second generation replaces the file under the same name.
    diaporama.close();
    EXPECT_EQ(Lignes(p.page().ListeInit_Flash),
              QStringList{"init_flashShelf(\"flash_0\",\"flash_0.xml\",\"Q1\",2);"});
    EXPECT_EQ(ErreurXmllint(donnees).toStdString(), "");

    f.UseDetails = true;
    item->Details().Add()->Image = QStringLiteral("d1.jpg");
    TPageEssai d;
    q->SetTLDVPageHTML(&d.pages, 0);
    Saisie(*q);
    QFile details(donnees);
    ASSERT_TRUE(details.open(QIODevice::ReadOnly));
    // With details the layout is another one: no byte order mark, a different root element, no
    // hint, and the detail picture nested inside the main one.
    EXPECT_EQ(
        details.readAll(),
        QByteArray("<PARAMETRES>\r\n<QUESTION>\r\n<PARAM nbMaxRep=\"1\" questionDepart=\"1\"\r\n"
                   "       fctRetour='ReponseSelect'></PARAM>\r\n</QUESTION>\r\n<LISTE_IMAGE>\r\n"
                   "<IMAGE typeImg=\"principale\" src=\"a&amp;b.jpg\">\r\n"
                   "<SECIMAGE typeImg=\"detail\" src=\"d1.jpg\"></SECIMAGE>\r\n</IMAGE>\r\n</LISTE_IMAGE>\r\n"
                   "</PARAMETRES>\r\n"));
    // The detailed form needs three initialisation entries where the plain one had a single line.
    EXPECT_EQ(d.page().ListeInit_Flash.Count(), 3);
    EXPECT_EQ(ErreurXmllint(donnees).toStdString(), "");
}

// Four cards go two to a row, nine go three and ten go four, in each case the smallest square that
// holds them. Three cards are the exception and stay on one row.
TEST_F(SortiePageQuali, MobileCardsPerRow)
{
    const struct
    {
        int cartes, parLigne;
    } cas[] = {{3, 3}, {4, 2}, {9, 3}, {10, 4}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cartes);
        TLDVNode d;
        auto q = CreateObjetDV<TDVQuali>(&d);
        for (int i = 1; i <= c.cartes + 1; ++i)
            q->AddChild(
                CreateObjetDV<TDVReponse>(&d, i <= c.cartes ? QStringLiteral("C%1").arg(i) : QString()));
        auto* e = dynamic_cast<TDVQuali*>(d.GetObjetDV(d.AddObjetDV(std::move(q))));
        d.Maj();
        d.OptionDoc().SetParamExploit(TTypeExploitation::teCAMI);
        e->VultarMultimedia().Layout = 1;
        const QStringList l = Saisie(*e);
        EXPECT_EQ(l[1], QStringLiteral("<table cellpading=\"0\" cellspacing=\"0\">"));
        // Counts the lines between the first opening and closing row tags, with one line per card.
        // indexOf on a list matches whole entries, so the tags must stand alone on their lines.
        const int ouverte = static_cast<int>(l.indexOf(QStringLiteral("<tr>")));
        const int fermee = static_cast<int>(l.indexOf(QStringLiteral("</tr>")));
        EXPECT_EQ(fermee - ouverte - 1, c.parLigne);
    }
}

TEST_F(SortiePageQuali, TemplatePlaceholders)
{
    TDVQuali* q = Question(2);
    doc.SetJavaScript(false);
    q->SetUseFichierModele(true);
    // Unnamed placeholders are filled in order: the first with the label, the next two with the
    // answers. The fourth has nothing left to take and stays as text.
    q->SetFichierModele(
        Fichier(QStringLiteral("modele.htm"),
                "<html><body><p>[]</p><div>[]</div><div>[]</div><div>[]</div></body></html>"));
    TPageEssai p;
    int index = 0;
    q->GetHTML2(nullptr, &p.pages, 0, nullptr, nullptr, false, index);
    const QStringList corps = Lignes(p.page().CorpsHTML);
    const QString texte = corps.join(u'\n');
    EXPECT_TRUE(texte.contains(QLatin1String("Question"))) << texte.toStdString();
    EXPECT_EQ(corps.filter(QStringLiteral("TYPE=\"RADIO\"")).size(), 2);
    EXPECT_EQ(corps.filter(QStringLiteral("[]")).size(), 1) << "the fourth placeholder has no answer";
    // The body's content is inserted without its tag, since it becomes part of a larger page.
    EXPECT_FALSE(texte.contains(QLatin1String("<body>"), Qt::CaseInsensitive));

    // Named series after the label.
    q->SetFichierModele(
        Fichier(QStringLiteral("series.htm"),
                "<html><body><h1>[Q]</h1><i>[LR]</i><b>[R]</b><i>[LR]</i><b>[R]</b><u>[SCR]</u>"
                "<u>[SCR]</u><u>[SCR]</u></body></html>"));
    TPageEssai s;
    q->GetHTML2(nullptr, &s.pages, 0, nullptr, nullptr, false, index);
    const QString serie = Lignes(s.page().CorpsHTML).join(u'\n');
    // The score placeholders are numbered rather than filled: the first two become [SC1R1] and
    // [SC1R2], one per answer, for a later step to find.
    EXPECT_TRUE(serie.contains(QLatin1String("[SC1R1]")));
    EXPECT_TRUE(serie.contains(QLatin1String("[SC1R2]")));
    EXPECT_TRUE(serie.contains(QLatin1String("[SCR]"))) << "a third score placeholder stays";
    EXPECT_EQ(Lignes(s.page().CorpsHTML).filter(QStringLiteral("TYPE=\"RADIO\"")).size(), 2);

    // Drop-down lists replace the first placeholder of answers, whole.
    q->SetPresentation(TTypePresQuali::tqListe);
    q->SetFichierModele(
        Fichier(QStringLiteral("liste.htm"), "<html><body><p>[]</p><div>[R]</div></body></html>"));
    TPageEssai l;
    q->GetHTML2(nullptr, &l.pages, 0, nullptr, nullptr, false, index);
    const QString liste = Lignes(l.page().CorpsHTML).join(u'\n');
    // The whole list goes in as one block joined with CRLF, hidden field included, whereas the tag
    // before it is a separate line. That explains the two kinds of line end in the expected text.
    EXPECT_TRUE(liste.contains(
        QLatin1String("<div>\n<INPUT TYPE=\"HIDDEN\" NAME=\"Q1\" VALUE=\"1\">\r\n<SELECT NAME=\"Q1R1\"")))
        << liste.toStdString();
    EXPECT_FALSE(liste.contains(QLatin1String("[R]")));
}

// Two reduced sliders. Without the bar, one picture serves as both cursor and background, so imgQ1
// is passed three times. Without pictures, the image tags are left with an empty source and the
// script receives null in place of the picture list.
TEST_F(SortiePageQuali, SliderFormsWithoutTheBar)
{
    TDVQuali* q = Question(3, TTypePresQuali::tqCurseurSansBarre);
    q->Curseurs().Add(QStringLiteral("c1.gif"));
    q->Curseurs().Add(QStringLiteral("c2.gif"));
    TStringList reglages;
    // The settings arrive as name=value lines. The zone 1,2,30,40 becomes
    // {x:1,y:2,width:30,height:40} in the call, and VERTICAL=1 gives the true flag and the
    // reversed picture order, c2 before c1.
    reglages.SetText(QStringLiteral("zone=1,2,30,40\nVERTICAL=1"));
    q->PropCurseur().SetParametres(reglages);
    TPageEssai p;
    q->SetTLDVPageHTML(&p.pages, 0);
    EXPECT_TRUE(Saisie(*q).contains(
        QStringLiteral("<tr><td><img src=\"c1.gif\" name=\"imgQ1\" style=\"cursor:pointer\"></td></tr>")));
    EXPECT_EQ(
        Lignes(p.page().ListeInit_Perso),
        QStringList{
            "Add_Elements(\"Q1R1\",\"imgQ1\",\"imgQ1\",\"imgQ1\", true, \"c1.gif\", new Array(\"c2.gif\", "
            "\"c1.gif\"), null, true, 3,{x:1,y:2,width:30,height:40})"});

    q->SetPresentation(TTypePresQuali::tqCurseurSansImage);
    // Removes the pictures of the first half, so that the picture-less form is tried with nothing
    // left over.
    q->Curseurs().Clear();
    q->SetUseValeurCurseurDecroissant(false);
    TPageEssai s;
    q->SetTLDVPageHTML(&s.pages, 0);
    EXPECT_EQ(
        Saisie(*q),
        (QStringList{
            "<INPUT TYPE=\"HIDDEN\" NAME=\"Q1\" VALUE=\"1\">",
            "<INPUT TYPE=\"HIDDEN\" NAME=\"Q1R1\" value=\"\">", "<table>",
            "<tr height=\"7\" align=\"top\"><td><img src=\"\" name=\"CrsBgQ1\" style=\"z-index: 0;position: "
            "absolute\"><img src=\"\" name=\"CrsFgQ1\" style=\"z-index: 1;position: absolute;cursor: "
            "pointer\"></td></tr>",
            "</table>"}));
    EXPECT_EQ(Lignes(s.page().ListeInit_Perso),
              QStringList{
                  "Add_Elements(\"Q1R1\",\"CrsFgQ1\",\"CrsBgQ1\",null, false, \"\", null, null, false, 3)"});
}

TEST_F(SortiePageQuali, HiddenAnswersWhenNotShownAndTheOrderedGrid)
{
    TDVQuali* q = Question(3, TTypePresQuali::tqCocheNoPuceGauche, TTypeRepQuali::tqIllimite);
    // A question that is not shown still needs its fields, so each answer gets an empty hidden one
    // and nothing visible is written.
    q->SetVoirHTML(false);
    q->SetOrdonnee(true);
    TPageEssai p;
    q->SetTLDVPageHTML(&p.pages, 0);
    EXPECT_EQ(Saisie(*q), (QStringList{"<INPUT TYPE=\"HIDDEN\" NAME=\"Q1R1\" value=\"\">",
                                       "<INPUT TYPE=\"HIDDEN\" NAME=\"Q1R2\" value=\"\">",
                                       "<INPUT TYPE=\"HIDDEN\" NAME=\"Q1R3\" value=\"\">"}));
    EXPECT_EQ(Lignes(p.page().ListeInit_Init_OrdValues), QStringList{"init_valuesOrd('Q1',3, true );"});
    EXPECT_TRUE(p.page().UseInit_MapValues);

    // Shown: a grid of ranks, one radio group per answer, each radio
    // posting its answer and rank ("kOr"); every answer can be ranked
    // whatever count a question of any number of answers keeps.
    q->SetVoirHTML(true);
    // A kept count lower than the number of answers. The grid must still offer ranks 1 to 3,
    // because the question has no limit.
    q->SetNbReponses(2);
    doc.SetJavaScript(false);
    const QStringList l = Saisie(*q);
    EXPECT_EQ(l.first(), QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"Q1\" VALUE=\"1\">"));
    SKIP_SANS_OUTIL("node");
    // Lists each row's id and then its cells from index 1, skipping the label column. A cell
    // without an input gives its text, which is how the header row comes out as " 1 2 3" with an
    // empty id in front.
    const TResultatDom r = ExecuteDom(
        PageFormulaire(l),
        QStringLiteral("var t=document.getElementById('TB_0'),o=[];"
                       "for(var i=0;i<t.rows.length;i++){var c=t.rows[i].cells,v=[t.rows[i].id];"
                       "for(var j=1;j<c.length;j++){var b=c[j].querySelector('input');"
                       "v.push(b?b.name+'='+b.value:c[j].textContent)}o.push(v.join(' '))}o.join(' / ')"));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(
        r.result,
        QStringLiteral(
            " 1 2 3 / line_0_1 Q1R1=1O1 Q1R1=1O2 Q1R1=1O3 / line_0_2 Q1R2=2O1 Q1R2=2O2 Q1R2=2O3 / line_0_3 "
            "Q1R3=3O1 Q1R3=3O2 Q1R3=3O3"));

    // A limit ranks that many.
    q->SetRepQuali(TTypeRepQuali::tqlimite);
    // The kept count of 2 now acts as the limit: a label and two ranks make 3 cells. The 4 rows
    // are the header and the three answers.
    const TResultatDom limite = ExecuteDom(
        PageFormulaire(Saisie(*q)),
        QStringLiteral("var t=document.getElementById('TB_0'),o=[];"
                       "for(var i=0;i<t.rows.length;i++)o.push(t.rows[i].cells.length);o.join(' ')"));
    EXPECT_EQ(limite.result, QStringLiteral("3 3 3 3"));
}

// A template marks its blocks with dvsmod. A single R block is copied for each answer inside its C
// container, whereas a template with several R blocks has them used one by one. The dvsmod markers
// must not remain in the page.
TEST_F(SortiePageQuali, SelectionBlocksFromOneModelOrSeveral)
{
    TDVQuali* q = Question(5, TTypePresQuali::tqSelectRepByHTML, TTypeRepQuali::tqIllimite);
    q->SetModeleFlash(Fichier(
        QStringLiteral("un.htm"),
        "<html><body><div dvsmod=\"C\"><div dvsmod=\"R\" class=\"b\">[LR]</div></div></body></html>"));
    TPageEssai p;
    q->SetTLDVPageHTML(&p.pages, 0);
    const QString un = Saisie(*q).join(u'\n');
    // One block in the template and five answers, so five copies numbered through dvsRep.
    EXPECT_EQ(un.count(QLatin1String("dvsRep=")), 5);
    EXPECT_FALSE(un.contains(QLatin1String("dvsmod")));
    EXPECT_TRUE(un.contains(QLatin1String("<div id=\"IdxC_0\">"))) << un.toStdString();
    for (int k = 1; k <= 5; ++k)
        EXPECT_TRUE(un.contains(QStringLiteral("<div class=\"b\" id=\"IdxR%1_0\" dvsRep=\"%1\">").arg(k) +
                                QStringLiteral("\nR%1\n</div>").arg(k)))
            << k << un.toStdString();
    // The script gets the ids of the container and the answer blocks. They must match those
    // written in the HTML just checked, or the blocks would not respond.
    EXPECT_EQ(
        Lignes(p.page().ListeSelectRepQuali),
        QStringList{
            "CreateSelectRepQualiClass(\"IdxZone0\", \"IdxC_0\", \"Q1\", "
            "[\"IdxR1_0\",\"IdxR2_0\",\"IdxR3_0\",\"IdxR4_0\",\"IdxR5_0\"], true, null, null, null, false)"});

    // Seven blocks for five answers and no container: the first five are filled and the two spare
    // ones are removed.
    QByteArray sept = "<html><body>";
    for (int i = 0; i < 7; ++i)
        sept += "<span dvsmod=\"R\">[LR]</span>";
    q->SetModeleFlash(Fichier(QStringLiteral("sept.htm"), sept + "</body></html>"));
    const QString s = Saisie(*q).join(u'\n');
    EXPECT_EQ(s.count(QLatin1String("<span")), 5) << s.toStdString();
    EXPECT_TRUE(s.contains(QLatin1String("dvsRep=\"5\">\nR5\n</span>")));
}

// The template's single row is repeated for each answer. Each copy gets a row id, its label and an
// input that carries the answer's field name in Rep, with the template's Ordonnee="1" set back to
// 0.
TEST_F(SortiePageQuali, HtmlOrderingRows)
{
    TDVQuali* q = Question(3, TTypePresQuali::tqOrdonneeHTML, TTypeRepQuali::tqIllimite);
    q->SetRotation(true);
    q->SetModeleFlash(
        Fichier(QStringLiteral("ordre.htm"),
                "<html><body><table><tr><td>[LR]</td><td><input type=\"text\" Ordonnee=\"1\"></td></tr>"
                "</table></body></html>"));
    TPageEssai p;
    q->SetTLDVPageHTML(&p.pages, 0);
    const QStringList l = Saisie(*q);
    // Rotation moves whole table rows here, so it lists row ids, which count from 1.
    EXPECT_EQ(Lignes(p.page().ListeRotations),
              QStringList{"RotationTbl(['line_0_1','line_0_2','line_0_3']);"});
    SKIP_SANS_OUTIL("node");
    const TResultatDom r = ExecuteDom(
        PageFormulaire(l),
        QStringLiteral(
            "var t=document.getElementById('IdxOrd_0'),o=[];"
            "for(var i=0;i<t.rows.length;i++){var c=t.rows[i];"
            "o.push(c.id+' '+c.cells[0].textContent.trim()+' '+c.querySelector('input').getAttribute('Rep')+"
            "' '+c.querySelector('input').getAttribute('Ordonnee'))}o.join(' / ')"));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(r.result, QStringLiteral("line_0_1 R1 Q1R1 0 / line_0_2 R2 Q1R2 0 / line_0_3 R3 Q1R3 0"));
}

TEST_F(SortiePageQuali, NumberedTemplateAndItsFilesInTheDocumentLists)
{
    TDVQuali* q = Question(3);
    doc.SetJavaScript(false);
    q->SetUseFichierModele(true);
    // The script and the style sheet are created beside the template, whose head refers to them by
    // bare name.
    Fichier(QStringLiteral("modele.js"), "var m;");
    Fichier(QStringLiteral("modele.css"), "p{}");
    // Numbered placeholders choose their answer themselves, so answer 3 comes before answer 1.
    // [R9] names an answer the question does not have and stays as text.
    q->SetFichierModele(
        Fichier(QStringLiteral("numerote.htm"),
                "<html><head><script src=\"modele.js\"></script><link rel=\"stylesheet\" "
                "href=\"modele.css\"></head><body><b>[R3]</b><b>[R9]</b><b>[R1]</b></body></html>"));
    TPageEssai p;
    int index = 0;
    q->GetHTML2(nullptr, &p.pages, 0, nullptr, nullptr, false, index);
    const QStringList corps = Lignes(p.page().CorpsHTML);
    const QString texte = corps.join(u'\n');
    EXPECT_LT(texte.indexOf(QLatin1String("VALUE=\"3\"")), texte.indexOf(QLatin1String("VALUE=\"1\"")));
    EXPECT_TRUE(texte.contains(QLatin1String("[R9]")));
    EXPECT_FALSE(texte.contains(QLatin1String("modele.js"))) << "only the body is written";

    TStringList fichiers;
    // The template's files are gathered in the document's own lists, one for scripts and one for
    // style sheets. Those are what is checked, not the list passed in.
    q->GetFichierAttached(fichiers);
    EXPECT_EQ(doc.TmpJvsFile().Count(), 1);
    EXPECT_EQ(doc.TmpCSSFile().Count(), 1);
}

// The data file the Flash object reads is written whole or not at all, and
// a failure reaches the caller instead of leaving a page that names it.
TEST_F(SortiePageQuali, FlashDataFileThatCannotBeWritten)
{
    TDVQuali* q = Question(2, TTypePresQuali::tqFlash);
    // The folder "absent" is not created, so the data file, which goes beside the document, has
    // nowhere to be written.
    doc.SetFichier(dossier.filePath(QStringLiteral("absent/etude.dvs")));
    EXPECT_THROW(Saisie(*q), std::exception);
    EXPECT_FALSE(QFile::exists(dossier.filePath(QStringLiteral("absent/flash_0.xml"))));
}

// Whatever stands under the data file's name, nothing is written through
// it, and the generation stops naming the file and what to do.
TEST_F(SortiePageQuali, FlashDataFileIsNeverWrittenThroughWhatStandsUnderItsName)
{
    TDVQuali* q = Question(2, TTypePresQuali::tqFlash);
    const FormesHostiles formes(QStringLiteral("flash_0.xml"), {}, true);
    formes.Verifie([&](const QString& chemin) {
        // The document is moved beside the prepared path, so that its data file, flash_0.xml,
        // falls exactly on that name.
        doc.SetFichier(QFileInfo(chemin).absoluteDir().filePath(QStringLiteral("etude.dvs")));
        const QString dit = CeQuiEstDit([&] { Saisie(*q); });
        // Returns the message only when it contains the expected sentence. Another error gives an
        // empty string, so it is not mistaken for the refusal being tested.
        return dit.contains(QStringLiteral("La génération n'est pas terminée")) ? dit : QString();
    });
}

// Goes through the template shapes an ordering question accepts: repeated rows with rank slots,
// fixed rows, and the block machinery of selection questions. The limit of 2 for three answers
// lets rows and ranks be told apart by their number.
TEST_F(SortiePageQuali, HtmlOrderingRanksStaticRowsAndSelectionTemplates)
{
    TDVQuali* q = Question(3, TTypePresQuali::tqOrdonneeHTML, TTypeRepQuali::tqlimite);
    q->SetNbReponses(2);
    // Rewrites the same file for each template and sets it again before generating. The caller
    // passes in the page set, because it reads the page's lists afterwards.
    const auto ecrit = [&](const char* modele, TPageEssai& p) {
        q->SetModeleFlash(Fichier(QStringLiteral("ordre.htm"), modele));
        q->SetTLDVPageHTML(&p.pages, 0);
        return Saisie(*q).join(u'\n');
    };

    // One row model and one rank row: a row per answer, one per rank.
    TPageEssai rangs;
    const QString r =
        ecrit("<html><body><table><tr><td>[LR]</td><td><input Ordonnee=\"1\"></td></tr></table>"
              "<table><tr><td>[ORDNUM]</td><td><span OrdCont=\"1\"></span></td></tr></table></body></html>",
              rangs);
    // Links the rank slots to the answer rows by the ids of their two tables.
    EXPECT_EQ(Lignes(rangs.page().ListeInit_Perso),
              QStringList{"Add_ContOrdonnee(\"IdxCont_0\",\"IdxOrd_0\");"});
    EXPECT_TRUE(rangs.page().UseOrdonneHTML);
    // Two slots for the limit of 2, each with the template's OrdCont="1" set back to 0 and its
    // rank in Rep. The answer rows counted below number three.
    EXPECT_EQ(r.count(QLatin1String("OrdCont=\"0\"")), 2);
    EXPECT_TRUE(r.contains(QLatin1String("<span OrdCont=\"0\" Rep=\"2\">"))) << r.toStdString();
    EXPECT_EQ(r.count(QLatin1String("<tr id=\"line_0_")), 3);

    // Static rows: each control belongs to the next answer.
    TPageEssai statique;
    const QString s = ecrit("<html><body><table><tr><td><div>[LR]<input Ordonnee=\"1\"></div></td>"
                            "<td><div>[LR]<input Ordonnee=\"1\"></div></td></tr></table></body></html>",
                            statique);
    // With fixed rows the table stays as the template wrote it, apart from its id. Each block gets
    // the id of its answer, and its input the matching field name, Q1R2 for the second.
    EXPECT_TRUE(s.contains(QLatin1String("<table id=\"IdxOrd_0\">"))) << s.toStdString();
    EXPECT_TRUE(s.contains(QLatin1String("<div id=\"line_0_2\">\nR2\n<input Ordonnee=\"0\" Rep=\"Q1R2\">")))
        << s.toStdString();

    // The selection machinery, in blocks and in a grid.
    TPageEssai blocs;
    // dvsModelOrd on the body switches the question to the selection script. This template has no
    // C block, so the container id in the call is empty, and the last argument is true where the
    // plain selection question passed false.
    ecrit("<html><body dvsModelOrd=\"1\"><div dvsmod=\"R\">[LR]</div></body></html>", blocs);
    EXPECT_EQ(
        Lignes(blocs.page().ListeSelectRepQuali),
        QStringList{
            "CreateSelectRepQualiClass(\"IdxZone0\", \"\", \"Q1\", [\"IdxR1_0\",\"IdxR2_0\",\"IdxR3_0\"], "
            "true, null, null, null, true)"});
    q->SetNbrColonne(2);
    TPageEssai grille;
    const QString g = ecrit(
        "<html><body dvsModelOrd=\"1\" dvsDynamic=\"1\"><div dvsmod=\"C\"><div dvsmod=\"R\">[LR]</div></div>"
        "</body></html>",
        grille);
    EXPECT_FALSE(g.contains(QLatin1String("dvsDynamic")));
    // Three answers over two columns give heights 2 and 1: cells 0_1 and 0_2 in the first column,
    // 1_1 in the second, and the filler line_0_1_2 below it. This is the numbering that columns of
    // boxes use.
    for (const char* id : {"cell_0_0_1", "cell_0_0_2", "cell_0_1_1", "line_0_1_2", "IdxC_0", "IdxR3_0"})
        EXPECT_TRUE(g.contains(QLatin1String(id))) << id << g.toStdString();
    EXPECT_EQ(grille.page().ListeSelectRepQuali.Count(), 1);
}
