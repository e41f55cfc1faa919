// The media of a question presented by the window's own display and forward
// move, on the demo study with a document: what each display mode shows,
// what holds the operator, and the image-map page.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "platform/mediaplayer.h"
#include "platform/shellopen.h"
#include "platform/tstringlist.h"
#include "questionnaire/tstxbitmap.h"
#include "questionnaire/tstxexe.h"
#include "questionnaire/tstxson.h"
#include "questionnaire/tstxtexte.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "support/ecrivains.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/model/tvultarmultimedia.h"
#include "survey/questions/tdvquali.h"
#include "survey/scripts/reponsequalimap.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

namespace {

// Reports the end of what it plays later, from the event loop, and notes
// which question the window showed then.
class LecteurDeQuestion : public QObject, public TMediaPlayer
{
public:
    // Keeps a reference to the window, to be asked for its question when a playback ends; the
    // player must therefore not be used after the window is gone.
    explicit LecteurDeQuestion(TFoPrinc& f) : FFenetre(f) {}
    QStringList joues;
    // One entry per reported end. An end reported after the window has moved on notes the new
    // question, which shows that the move did not wait.
    QList<qint32> questionsALaFin;
    void SetFileName(const QString& f) override { FFichier = QFileInfo(f).fileName(); }
    void Open() override {}
    void SetWait(bool) override {}
    void Play() override
    {
        joues << FFichier;
        // Queued so that the end comes after Play() has returned: a window that does not run the
        // event loop sees no end at all.
        QMetaObject::invokeMethod(
            this,
            [this] {
                questionsALaFin << FFenetre.Question();
                if (OnNotify)
                    OnNotify();
            },
            Qt::QueuedConnection);
    }

private:
    TFoPrinc& FFenetre;
    QString FFichier;
};

// Runs each test in both presentations: the parameter is true for the graphical one and false for
// the classic one.
class MediasAffiches : public FenetresTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        // Everything the window asks the system to open, be it a program, a link or a page, lands
        // in ouverts and is reported as opened.
        ShellOpen::SetHandler([this](const QString& cible, const QString&) {
            ouverts << cible;
            return true;
        });
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        Ecrit(ChangeFileExt(p, QStringLiteral(".fge")), QByteArray());
        ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
        if (GetParam())
            f.Graphique1Execute();
        else
            f.Classique1Execute();
        QApplication::setActiveWindow(&f);
        // Attached only after the study is open and its presentation chosen, so joues starts empty
        // whatever the opening displayed.
        f.MP1 = &lecteur;
    }
    // The window lets go of the player and the handler, which captures this fixture, is removed
    // before the members are destroyed.
    void TearDown() override
    {
        f.MP1 = nullptr;
        ShellOpen::SetHandler({});
        FenetresTest::TearDown();
    }
    // Gives the media object of question n inside the open document, not a copy: a test changes it
    // while another question is shown, and the window presents the new values at the next display
    // without reopening the study.
    TVultarMultimedia& Media(qint32 n)
    {
        auto* base = dynamic_cast<TObjetDVBase*>(f.LaListeDeNode()->GetObjetDV(f.IndexObjetDocument(n)));
        EXPECT_NE(base, nullptr);
        return base->VultarMultimedia();
    }
    // Writes a plain picture and gives its path. The default 6 by 4 is small and not square, so a
    // stretched or turned picture shows in a size comparison. A subfolder in the name must exist
    // beforehand, or the save fails.
    QString Image(const QString& nom, QSize taille = {6, 4})
    {
        const QString chemin = Chemin(nom);
        QImage dessin(taille, QImage::Format_RGB32);
        dessin.fill(Qt::green);
        EXPECT_TRUE(dessin.save(chemin));
        return chemin;
    }
    // Each presentation has its own entry widgets; keys must go to those of the presentation under
    // test.
    QLineEdit* Edit() { return GetParam() ? f.Edit2 : f.Edit1; }
    TSaisieQuali* Grille() { return GetParam() ? f.SaisieQuali2 : f.SaisieQuali; }
    // Answers question 1 so that question 2 is displayed.
    void VersQuestion2() { QTest::keyClicks(Grille(), QStringLiteral("1")); }

    TFoPrinc f;
    // Declared after the window because it is built from it; it is also destroyed first, hence the
    // detaching in TearDown.
    LecteurDeQuestion lecteur{f};
    QStringList ouverts;
};

TEST_P(MediasAffiches, LesModesDeLaQuestionAffichee)
{
    const QString son = Chemin(QStringLiteral("q2.wav"));
    const QString video = Chemin(QStringLiteral("q2.avi"));
    const QString texte = Chemin(QStringLiteral("q2.txt"));
    const QString programme = Chemin(QStringLiteral("q2.exe"));
    Ecrit(son);
    Ecrit(video);
    Ecrit(texte, "Texte du titre");
    // Set while question 1 is displayed, so that question 2 is presented with them through the
    // ordinary forward move.
    TVultarMultimedia& m = Media(2);
    m.CheminSon = son;
    // Modes are numbered separately for each medium. In this test sound 1 is played to its end,
    // video 2 is offered on a button, program 1 starts at once, picture 2 fills the background and
    // text 4 replaces the title.
    m.AffichageSon = 1;
    m.CheminVideo = video;
    m.AffichageVideo = 2;
    // No file is created under this path: the test only needs the path to reach the ShellOpen
    // handler.
    m.CheminExecutable = programme;
    m.AffichageExecutable = 1;
    m.SetCheminImage(Image(QStringLiteral("fond.png")));
    m.AffichageImage = 2;
    m.CheminTexte = texte;
    m.AffichageTexte = 4;
    m.SetLienWeb(QStringLiteral("https://exemple.fr/q2"));
    VersQuestion2();
    ASSERT_EQ(f.Question(), 2);
    // The sound was played through before the display went on.
    EXPECT_EQ(lecteur.joues, QStringList{"q2.wav"});
    // The end was reported while Question() was already 2 and before the key press returned, so
    // the display itself waited for it.
    EXPECT_EQ(lecteur.questionsALaFin, QList<qint32>{2});
    EXPECT_FALSE(f.sb_JoueVideo->isHidden());
    EXPECT_EQ(ouverts, QStringList{programme});
    // The backgrounds of both presentations are filled, whichever one is in use; each label must
    // cover its whole parent.
    for (QLabel* fond : {f.ImBackGround, f.ImBackGroundGra}) {
        EXPECT_FALSE(fond->isHidden());
        EXPECT_TRUE(fond->hasScaledContents());
        EXPECT_EQ(fond->geometry(), fond->parentWidget()->rect());
    }
    EXPECT_EQ(f.Mo_Titre->toPlainText(), QStringLiteral("Texte du titre"));
    EXPECT_EQ(f.RichEditTitre->toPlainText(), QStringLiteral("Texte du titre"));
    EXPECT_FALSE(f.OvcURL1->isHidden());

    // The next question has media of its own: nothing of question 2 stays.
    Edit()->setText(QStringLiteral("30"));
    QTest::keyClick(Edit(), Qt::Key_Return);
    ASSERT_EQ(f.Question(), 3);
    EXPECT_TRUE(f.sb_JoueVideo->isHidden());
    EXPECT_TRUE(f.ImBackGround->isHidden());
    EXPECT_TRUE(f.OvcURL1->isHidden());
    // Still the one playback: moving on neither replays question 2's sound nor starts another.
    EXPECT_EQ(lecteur.joues, QStringList{"q2.wav"});
}

TEST_P(MediasAffiches, LesImagesDeTitreEtDeReponses)
{
    TVultarMultimedia& m = Media(3);
    m.SetCheminImage(Image(QStringLiteral("titre.png")));
    // Mode 7 puts the picture in the title panel at its own size; mode 8, given to question 5
    // below, puts it with the answers and stretches it.
    m.AffichageImage = 7;
    Media(5).SetCheminImage(Image(QStringLiteral("rep.png")));
    Media(5).AffichageImage = 8;
    VersQuestion2();
    Edit()->setText(QStringLiteral("30"));
    QTest::keyClick(Edit(), Qt::Key_Return);
    ASSERT_EQ(f.Question(), 3);
    EXPECT_FALSE(f.Panel_ImgQuest->isHidden());
    EXPECT_FALSE(f.Panel_ImgQuestGra->isHidden());
    EXPECT_EQ(f.ImQuest->pixmap().size(), QSize(6, 4));
    EXPECT_EQ(f.ImQuestGra->pixmap().size(), QSize(6, 4));
    // The jump passes over question 4, so question 5 must itself clear the title picture left by
    // question 3.
    QTest::keyClicks(Grille(), QStringLiteral("2")); // "Non" goes to question 5
    ASSERT_EQ(f.Question(), 5);
    EXPECT_TRUE(f.Panel_ImgQuest->isHidden());
    for (QLabel* rep : {f.ImRep, f.imRepGra}) {
        EXPECT_FALSE(rep->isHidden());
        EXPECT_TRUE(rep->hasScaledContents());
    }
}

TEST_P(MediasAffiches, UneImageMontreeAussitotPasseALaQuestionSuivante)
{
    TVultarMultimedia& m = Media(2);
    m.SetCheminImage(Image(QStringLiteral("vue.png")));
    // Mode 4 opens the viewer at once and then moves on without an answer. The text in mode 2 and
    // the link would normally show a button and a link, so their absence proves the display
    // stopped at the picture.
    m.AffichageImage = 4;
    const QString texte = Chemin(QStringLiteral("q2.txt"));
    Ecrit(texte, "ne doit pas paraître");
    m.CheminTexte = texte;
    m.AffichageTexte = 2;
    m.SetLienWeb(QStringLiteral("https://exemple.fr"));
    // Question 2 is passed: its number only is kept for the move.
    f.Param()->GetQuestion(2)->SetString(QStringLiteral("30"));
    PiloteModal pilote;
    // No question has this number: if the viewer never opens, the comparison with 2 fails.
    qint32 pendant = -1;
    // Queued before the key press, which does not return until the viewer is closed and the window
    // has moved on.
    pilote.Puis([&](QDialog& d) {
        // Noted while the viewer is still open; after the click the window goes on to question 3.
        pendant = f.Question();
        PiloteModal::Clique("OKBtn")(d);
    });
    VersQuestion2();
    EXPECT_EQ(pendant, 2) << "the viewer comes before the move";
    EXPECT_EQ(f.Question(), 3);
    EXPECT_EQ(pilote.Restantes(), 0);
    // Question 2's text and link were never presented.
    EXPECT_TRUE(f.sb_AfficheTexte->isHidden());
    EXPECT_TRUE(f.OvcURL1->isHidden());
    EXPECT_TRUE(
        (GetParam() ? f.RichEditTitre : f.Mo_Titre)->toPlainText().contains(QStringLiteral("enfants")));
}

TEST_P(MediasAffiches, LeSonApresLaReponseRetientLAvance)
{
    const QString son = Chemin(QStringLiteral("apres.wav"));
    Ecrit(son);
    TVultarMultimedia& m = Media(2);
    m.CheminSon = son;
    m.AffichageSon = 3;
    // Displaying question 2 only puts the sound aside; it is the move away from it that plays it.
    VersQuestion2();
    ASSERT_EQ(f.Question(), 2);
    EXPECT_TRUE(lecteur.joues.isEmpty());
    Edit()->setText(QStringLiteral("30"));
    QTest::keyClick(Edit(), Qt::Key_Return);
    ASSERT_EQ(f.Question(), 3);
    EXPECT_EQ(lecteur.joues, QStringList{"apres.wav"});
    // It ended while question 2 was still shown.
    EXPECT_EQ(lecteur.questionsALaFin, QList<qint32>{2});
    EXPECT_FALSE(f.ApresS);
}

TEST_P(MediasAffiches, ImagesAColeDeLaQuestion)
{
    // The two presentations have separate panels, pictures and grids; the grid is found by its
    // object name under the panel's parent, so renaming it there breaks this test.
    QFrame* P = GetParam() ? f.Panel6 : f.Pa_Img;
    QLabel* I = GetParam() ? f.ImPanelGra : f.ImPanel;
    QGridLayout* grille = P->parentWidget()->findChild<QGridLayout*>(
        GetParam() ? QStringLiteral("GrilleImageGra") : QStringLiteral("GrilleImageClassique"));
    ASSERT_NE(grille, nullptr);
    // Width and height differ, so that exchanging them is noticed.
    const QString image = Image(QStringLiteral("cote.png"), {40, 30});
    // Modes 9 to 16 dock the panel on one side of the question and 17 leaves it out of the grid.
    // Mode 10, for instance, docks at row 1, column 0, with the picture at x = 0 and its bottom on
    // the panel's bottom edge; mode 14 docks at row 0 with the picture centred at the top.
    struct Cas
    {
        qint32 mode;
        int ligne, colonne; // where the panel docks; -1 not docked
        char x, y;          // picture: '0' at the start, 'c' centred, 'f' at the end
    } const cas[] = {
        {9, 1, 2, '0', 'f'},  {10, 1, 0, '0', 'f'}, {11, 2, 0, 'c', 'f'},
        {12, 1, 2, '0', '0'}, {13, 1, 0, '0', '0'}, {14, 0, 0, 'c', '0'},
        {15, 1, 2, '0', 'c'}, {16, 1, 0, '0', 'c'}, {17, -1, -1, 'c', 'c'},
    };
    TVultarMultimedia& m = Media(2);
    m.SetCheminImage(image);
    VersQuestion2();
    ASSERT_EQ(f.Question(), 2);
    f.resize(900, 700);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.mode);
        m.AffichageImage = c.mode;
        // The same question is displayed again for each mode; Qprec is first set to -1, which is
        // no question's number.
        f.Qprec = -1;
        f.AfficheQ();
        // Layout changes are applied through posted events, so positions and sizes are read only
        // after these have run.
        QApplication::processEvents();
        ASSERT_FALSE(P->isHidden());
        EXPECT_EQ(I->size(), QSize(40, 30));
        const int index = grille->indexOf(P);
        if (c.ligne < 0) {
            // indexOf() gives -1 for a widget that is not in the layout, which is what the
            // undocked mode expects.
            EXPECT_EQ(index, -1);
        } else {
            ASSERT_GE(index, 0);
            int ligne, colonne, lignes, colonnes;
            grille->getItemPosition(index, &ligne, &colonne, &lignes, &colonnes);
            EXPECT_EQ(ligne, c.ligne);
            EXPECT_EQ(colonne, c.colonne);
            // Beside the question, in row 1, the panel is as wide as the picture; above or below
            // it, in rows 0 and 2, it is as high. The other dimension is left to the grid and is
            // not checked.
            if (c.ligne == 1)
                EXPECT_EQ(P->width(), 40);
            else
                EXPECT_EQ(P->height(), 30);
        }
        const QRect client = P->contentsRect();
        // Where the picture starts along one axis. With 300 pixels available and a picture of 30,
        // '0' gives 0, 'c' gives (300 - 30) / 2 = 135 and 'f' gives 270.
        const auto attendu = [](char mode, int client, int taille) {
            return mode == '0' ? 0 : mode == 'c' ? (client - taille) / 2 : client - taille;
        };
        EXPECT_EQ(I->x(), attendu(c.x, client.width(), 40));
        EXPECT_EQ(I->y(), attendu(c.y, client.height(), 30));
    }
    // A fixed size stretches the picture.
    m.DimensionAutomatique = false;
    m.LaLargeur = 20;
    m.LaHauteur = 10;
    // The loop ended on the undocked mode 17, so a docked mode is set again.
    m.AffichageImage = 12;
    f.Qprec = -1;
    f.AfficheQ();
    EXPECT_EQ(I->size(), QSize(20, 10));
    EXPECT_TRUE(I->hasScaledContents());
    // The next question hides it.
    m.AffichageImage = 0;
    f.Qprec = -1;
    f.AfficheQ();
    EXPECT_TRUE(P->isHidden());
}

// The image-map page is written whole under its name or not at all: a link
// to another study's data file, a second name, a pipe, a folder, a
// read-only or full disk there is not written through, the page is not
// opened, and the operator hears which file and why.
TEST_P(MediasAffiches, AMapPageThatCannotBeWrittenIsNotShownAndSaysWhy)
{
    // The cast gives null when the document's object is not a closed question; the image map is a
    // setting of that type.
    auto* q1 = dynamic_cast<TDVQuali*>(f.LaListeDeNode()->GetObjetDV(f.IndexObjetDocument(1)));
    ASSERT_NE(q1, nullptr);
    q1->SetIsMapping(true);
    q1->SetBackgroundImage(Image(QStringLiteral("plan1.png")));
    const FormesHostiles formes(QStringLiteral("carte.html"));
    // Run once per form of obstacle, with the path where the page is to be written. It hands back
    // the text of the message boxes, or a marker instead if anything reached ShellOpen.
    formes.Verifie([&](const QString& page) {
        // The window writes its page to this path, so it is replaced before PremQuest() displays
        // question 1 and tries to write.
        f.leFichierHTMLTemp = page;
        f.Qprec = -1;
        f.PremQuest();
        // ouverts is not emptied between forms: once a page has been opened, the marker is
        // returned for the remaining forms too.
        if (!ouverts.isEmpty())
            return QStringLiteral("(the page was opened)");
        return boites.Texts().join(QLatin1Char('\n'));
    });
}

// Two image-map questions in a row: the first page's copies go before the
// second page is written, the page itself is opened in the browser with
// the browser page of the window active.
TEST_P(MediasAffiches, PagesDeCartesSuccessives)
{
    auto* q1 = dynamic_cast<TDVQuali*>(f.LaListeDeNode()->GetObjetDV(f.IndexObjetDocument(1)));
    auto* q3 = dynamic_cast<TDVQuali*>(f.LaListeDeNode()->GetObjetDV(f.IndexObjetDocument(3)));
    ASSERT_NE(q1, nullptr);
    ASSERT_NE(q3, nullptr);
    // The first picture lies in a subfolder while its copy is expected directly beside the page:
    // only the file name is kept.
    ASSERT_TRUE(QDir().mkpath(Chemin(QStringLiteral("plans"))));
    const QString plan1 = Image(QStringLiteral("plans/plan1.png"));
    const QString plan3 = Image(QStringLiteral("plan3.png"));
    q1->SetIsMapping(true);
    q1->SetBackgroundImage(plan1);
    q3->SetIsMapping(true);
    q3->SetBackgroundImage(plan3);
    // The copies are expected in the page's own folder, wherever the window has placed it.
    const QDir temp = QFileInfo(f.leFichierHTMLTemp).absoluteDir();

    // The study was opened before the maps were set, so question 1 is displayed again to have its
    // page written.
    f.Qprec = -1;
    f.PremQuest();
    ASSERT_EQ(f.Question(), 1);
    EXPECT_EQ(f.PC->currentIndex(), TFoPrinc::PageInternet);
    const QString copie1 = temp.filePath(QStringLiteral("plan1.png"));
    // The window's list of copies holds exactly this one; it is by this list that the test follows
    // which copies belong to the current page.
    EXPECT_EQ(f.LesFichiersLiees, QStringList{copie1});
    EXPECT_TRUE(QFile::exists(copie1));
    ASSERT_EQ(ouverts.size(), 1);
    // The page is handed over as a URL, so it is turned back into a local path before the
    // comparison.
    EXPECT_EQ(QUrl(ouverts[0]).toLocalFile(), f.leFichierHTMLTemp);

    QStringList lignes = QString::fromLatin1(Lit(f.leFichierHTMLTemp)).split(QStringLiteral("\r\n"));
    // Empty lines after the last line break are dropped, because the closing tags are counted from
    // the end.
    while (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    // The fixed parts alone take 11 lines: 5 up to the script, 3 from its end to the form, 3 at
    // the close. At least one more must lie between them, and the slices below rely on it.
    ASSERT_GE(lignes.size(), 12);
    EXPECT_EQ(
        lignes.mid(0, 5),
        (QStringList{"<HTML>", "<STYLE TYPE=\"TEXT/CSS\">",
                     ".HintMap {white-space:nowrap;padding:2px;font-family:arial;font-size:8pt;display:none;"
                     "border-style:solid ;position:absolute;color:black;background-color:#FFFFE1;"
                     "border-color:black;border-width:1}",
                     "</STYLE>", "<SCRIPT>"}));
    // The expected script is generated afresh and compared line by line, so a change to the
    // generator needs no change here.
    TStringList script;
    GenJvsReponseQuali(script);
    const qsizetype fin = lignes.indexOf(QStringLiteral("</SCRIPT>"));
    ASSERT_GT(fin, 5);
    // The script starts at index 5 and ends just before its closing tag: with fin = 20, that is 15
    // lines, 5 to 19.
    EXPECT_EQ(lignes.mid(5, fin - 5), script.ToQStringList());
    // The form holds the question as the page output writes it.
    EXPECT_EQ(lignes.mid(fin, 3), (QStringList{"</SCRIPT>", "<BODY>", "<FORM NAME=MRLFLD>"}));
    EXPECT_EQ(lignes.mid(lignes.size() - 3), (QStringList{"</FORM>", "</BODY>", "</HTML>"}));
    EXPECT_TRUE(
        lignes.mid(fin + 3, lignes.size() - fin - 6)
            .join(u'\n')
            .contains(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%1\" VALUE=\"").arg(q1->NameHTML())));

    // Question 1 answered from the grid: question 2 is an ordinary page.
    f.Param()->GetQuestion(1)->SetString(QStringLiteral("Un homme"));
    f.QuestSuiv(false);
    ASSERT_EQ(f.Question(), 2);
    // An ordinary question brings the window back from the browser page to the entry page.
    EXPECT_EQ(f.PC->currentIndex(), TFoPrinc::PageSaisie);
    f.Param()->GetQuestion(2)->SetString(QStringLiteral("30"));
    f.QuestSuiv(false);
    ASSERT_EQ(f.Question(), 3);
    EXPECT_EQ(f.PC->currentIndex(), TFoPrinc::PageInternet);
    EXPECT_FALSE(QFile::exists(copie1)) << "the first page's copy is gone";
    EXPECT_EQ(f.LesFichiersLiees, QStringList{temp.filePath(QStringLiteral("plan3.png"))});
    // One opening per map: question 2 in between opened nothing.
    EXPECT_EQ(ouverts.size(), 2);
}

// Without a document the question's own items give its media, with the
// same modes; a text in any other mode goes into the title.
TEST_F(FenetresTest, LesElementsClassiquesDeLaQuestion)
{
    const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
    const QString son = Chemin(QStringLiteral("q2.wav"));
    const QString texte = Chemin(QStringLiteral("q3.txt"));
    const QString programme = Chemin(QStringLiteral("outil.sh"));
    const QString image = Chemin(QStringLiteral("titre.png"));
    Ecrit(son);
    Ecrit(texte, "Titre lu");
    QImage dessin(5, 3, QImage::Format_RGB32);
    dessin.fill(Qt::blue);
    ASSERT_TRUE(dessin.save(image));
    {
        // The items are added to the study on disk and saved before the window opens it; this
        // object is gone by then, at the end of the block.
        TvultarParam param;
        param.SetNom(ChangeFileExt(p, QString()));
        param.SetEstOuvert(true);
        auto s = std::make_unique<TStxSon>();
        s->Chemin = son;
        // The same numbering as the document's modes: 2 starts the sound without waiting, and 7
        // below puts the picture in the title panel.
        s->Quand = 2;
        // The question takes over the item, so its fields are set before the move; the pointer is
        // empty afterwards.
        param.GetQuestion(2)->AjouteStx(0, std::move(s));
        auto e = std::make_unique<TStxExe>();
        e->Chemin = programme;
        param.GetQuestion(2)->AjouteStx(0, std::move(e));
        auto b = std::make_unique<TStxBitmap>();
        b->Chemin = image;
        b->Quand = 7;
        param.GetQuestion(2)->AjouteStx(0, std::move(b));
        auto t = std::make_unique<TStxTexte>();
        t->Chemin = texte;
        // Not one of the modes that opens a dialog or shows a button, so the text must end up in
        // the title.
        t->Quand = 0;
        param.GetQuestion(3)->AjouteStx(0, std::move(t));
        param.sauvegarde(etudedemo::Version);
    }
    QStringList ouverts;
    ShellOpen::SetHandler([&](const QString& cible, const QString&) {
        ouverts << cible;
        return true;
    });
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
    f.Classique1Execute();
    LecteurDeQuestion lecteur(f);
    f.MP1 = &lecteur;
    // A question without a media object of the document.
    const auto montre = [&f](qint32 q) {
        f.SetQuestion(q);
        f.eMultimedia = nullptr;
        f.CacheMultimedia();
        f.AfficheMultimedia();
    };
    montre(2);
    EXPECT_EQ(lecteur.joues, QStringList{"q2.wav"});
    // No end was noted because nobody ran the event loop: the playback's end is still queued.
    EXPECT_TRUE(lecteur.questionsALaFin.isEmpty()) << "mode 2 does not wait";
    EXPECT_EQ(ouverts, QStringList{programme});
    EXPECT_FALSE(f.Panel_ImgQuest->isHidden());
    EXPECT_EQ(f.ImQuest->pixmap().size(), QSize(5, 3));
    EXPECT_TRUE(f.OvcURL1->isHidden());
    montre(3);
    // Question 3 has no picture, so the one shown for question 2 must have been hidden.
    EXPECT_TRUE(f.Panel_ImgQuest->isHidden());
    EXPECT_EQ(f.Mo_Titre->toPlainText(), QStringLiteral("Titre lu"));
    f.MP1 = nullptr;
    ShellOpen::SetHandler({});
}

// Each medium by its mode: what shows at once, what waits for the answer,
// and what the forward move then presents.
TEST_F(FenetresTest, ModesDesVideosTextesEtImages)
{
    const QString video = Chemin(QStringLiteral("film.avi"));
    const QString texte = Chemin(QStringLiteral("aide.txt"));
    Ecrit(video);
    Ecrit(texte, "Aide");
    QImage dessin(4, 4, QImage::Format_RGB32);
    dessin.fill(Qt::red);
    const QString image = Chemin(QStringLiteral("vue.png"));
    ASSERT_TRUE(dessin.save(image));
    TVultarMultimedia media;
    media.CheminVideo = video;
    media.CheminTexte = texte;
    media.SetCheminImage(image);
    struct Cas
    {
        // Each row sets the three modes, 0 leaving a medium out, then lists what appears at
        // display and what the forward move adds. "video 3" shows nothing at first and plays
        // film.avi on the move; "tout après" then also opens two dialogs, one for the text and one
        // for the picture.
        const char* nom;
        qint32 video, texte, image;
        QStringList joueAussitot;
        QStringList dialoguesAussitot;
        QStringList boutons; // shown
        QStringList joueApres;
        QStringList dialoguesApres;
    } const cas[] = {
        {"video 1", 1, 0, 0, {"film.avi"}, {}, {}, {}, {}},
        {"video 2", 2, 0, 0, {}, {}, {"sb_JoueVideo"}, {}, {}},
        {"video 3", 3, 0, 0, {}, {}, {}, {"film.avi"}, {}},
        {"texte 1", 0, 1, 0, {}, {"StxTexte2"}, {}, {}, {}},
        {"texte 2", 0, 2, 0, {}, {}, {"sb_AfficheTexte"}, {}, {}},
        {"texte 3", 0, 3, 0, {}, {}, {}, {}, {"StxTexte2"}},
        {"image 1", 0, 0, 1, {}, {}, {"sb_AfficheBitMap"}, {}, {}},
        {"image 3", 0, 0, 3, {}, {}, {}, {}, {"StxTexte2"}},
        {"tout après", 3, 3, 3, {}, {}, {}, {"film.avi"}, {"StxTexte2", "StxTexte2"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new window for each row, so that its pending flags and buttons start afresh; the media
        // object is shared and has all three modes rewritten.
        TFoPrinc f;
        LecteurDeQuestion lecteur(f);
        f.MP1 = &lecteur;
        media.AffichageVideo = c.video;
        media.AffichageTexte = c.texte;
        media.AffichageImage = c.image;
        f.eMultimedia = &media;
        {
            PiloteModal pilote;
            // As many dialogs are answered as the row expects, and they are queued first because
            // the call below blocks while one is open.
            for (qsizetype i = 0; i < c.dialoguesAussitot.size(); ++i)
                pilote.Puis([](QDialog& d) { d.accept(); });
            f.AfficheMultimedia();
            // The dialogs seen are compared by name and order. Text and picture share the name
            // StxTexte2, so the last row checks their number but not which came first.
            EXPECT_EQ(pilote.Vus, c.dialoguesAussitot);
        }
        EXPECT_EQ(lecteur.joues, c.joueAussitot);
        QStringList montres;
        // Buttons are collected in this fixed order, which the expected lists must follow if a row
        // ever shows several.
        for (QPushButton* b : {f.sb_JoueVideo, f.sb_JoueSon, f.sb_AfficheBitMap, f.sb_AfficheTexte})
            if (!b->isHidden())
                montres << b->objectName();
        EXPECT_EQ(montres, c.boutons);
        // Emptied so that the next check sees only what the forward move plays.
        lecteur.joues.clear();
        {
            PiloteModal pilote;
            for (qsizetype i = 0; i < c.dialoguesApres.size(); ++i)
                pilote.Puis([](QDialog& d) { d.accept(); });
            f.AfficheMultimediaEnFin();
            EXPECT_EQ(pilote.Vus, c.dialoguesApres);
        }
        EXPECT_EQ(lecteur.joues, c.joueApres);
        // None of the four media may remain pending, including in the rows where nothing was put
        // aside.
        EXPECT_FALSE(f.ApresT || f.ApresB || f.ApresV || f.ApresS);
        // Presented once: the next move has nothing left.
        lecteur.joues.clear();
        // No dialog is prepared for this second move: it has to return without opening one.
        f.AfficheMultimediaEnFin();
        EXPECT_TRUE(lecteur.joues.isEmpty());
        // The media object and the player are detached before the window is destroyed at the end
        // of the turn.
        f.eMultimedia = nullptr;
        f.MP1 = nullptr;
    }
}

INSTANTIATE_TEST_SUITE_P(Presentations, MediasAffiches, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Names the runs after the presentation, so a failure tells which one
                             // broke; GoogleTest requires these names to be unique.
                             return info.param ? std::string("Graphique") : std::string("Classique");
                         });

} // namespace
