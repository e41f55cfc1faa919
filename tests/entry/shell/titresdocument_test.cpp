// The main window asks each question under its own title, in both
// presentations, whatever happened to the study's document and its
// questionnaire since the one was made from the other: a document saved
// with its classic file after an edit, where a "{LINK}" continuation it
// shows apart now follows a text; a questionnaire changed after its
// document, whose new question is shown plain and named once at opening.
#include "fenetresfixture.h"

#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "platform/messagebox.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

namespace {

std::unique_ptr<TVultarQuestion> Nombre(const QString& titre)
{
    return etudedemo::Nombre(titre, 0, 99, 0, 2);
}

std::unique_ptr<TVultarQuestion> Date(const QString& titre)
{
    auto d = New<TvultarDate>();
    d->FTitre.Add(titre);
    d->SetMin(19000101);
    d->SetMax(21001231);
    return d;
}

class TitresDocument : public FenetresTest, public ::testing::WithParamInterface<bool>
{
protected:
    // The study's questionnaire, written anew from `questions`.
    void EcritQuestionnaire(std::vector<std::unique_ptr<TVultarQuestion>> questions)
    {
        TvultarParam p;
        p.SetNom(base);
        p.SetGereStx(true);
        p.SetFichierStx(true);
        for (auto& q : questions)
            p.AjouteVraiChamps(std::move(q));
        p.sauvegarde(21);
    }
    void Fabrique()
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(base);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        ASSERT_TRUE(s.Fabrique());
    }
    void Ouvre()
    {
        ASSERT_TRUE(f.Execute(nullptr, base + QStringLiteral(".S001"), 0, false, 0));
        f.VisuFiche = false;
        if (GetParam())
            f.Graphique1Execute();
        else
            f.Classique1Execute();
        QApplication::setActiveWindow(&f);
    }
    QString Titre()
    {
        return (GetParam() ? f.RichEditTitre->toPlainText() : f.Mo_Titre->toPlainText()).trimmed();
    }
    // The title of each question the window asks, Page Down after each
    // (every question may be left empty), up to the last.
    QStringList TitresDemandes()
    {
        QStringList titres;
        while (f.Question() >= 1 && f.Question() <= f.Param()->NBChamps() && titres.size() < 20) {
            titres << QStringLiteral("%1 %2").arg(f.Question()).arg(Titre());
            if (f.Question() == f.Param()->NBChamps())
                break;
            f.TimeSafe = 0;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        }
        return titres;
    }

    QString base;
    TFoPrinc f;
};

// The study: "Étage" deleted from the document, which the designer
// saves with its classic file; the continuation of "Adresse" it showed
// apart now comes right after a text.
TEST_P(TitresDocument, UnDocumentEnregistreAvecSonQuestionnaireMontreChaqueQuestionSousSonTitre)
{
    base = QDir(Chemin(QStringLiteral("lien"))).filePath(QStringLiteral("VISITE"));
    QDir().mkpath(QFileInfo(base).absolutePath());
    {
        std::vector<std::unique_ptr<TVultarQuestion>> q;
        q.push_back(etudedemo::Texte(QStringLiteral("Adresse"), 20));
        q.push_back(Nombre(QStringLiteral("Étage")));
        q.push_back(etudedemo::Texte(QStringLiteral("{LINK}"), 20));
        q.push_back(Date(QStringLiteral("Date de la visite")));
        q.push_back(Nombre(QStringLiteral("Nombre de pièces")));
        EcritQuestionnaire(std::move(q));
    }
    {
        TLDVNode document;
        ASSERT_TRUE(document.LoadVultar(base + QStringLiteral(".P")));
        ASSERT_TRUE(document.DeleteQuestion(2));
        ASSERT_TRUE(
            document.SaveToFile(base + QStringLiteral(".fge"), true, false, QFileInfo(base).absolutePath()));
    }
    Fabrique();
    Ouvre();
    EXPECT_TRUE(boites.Log().isEmpty()) << boites.Texts().join(u'|').toStdString();
    // The continuation keeps the single-byte kind the questionnaire gave
    // it: right after a text now, it is asked with "Adresse", on its
    // screen; each question after it under its own title.
    EXPECT_EQ(TitresDemandes().join(u'|').toStdString(), "1 Adresse|3 Date de la visite|4 Nombre de pièces");
}

// A number inserted into the questionnaire after its document was made: it
// is asked under its own title, plain, the others under theirs; the opening
// says once which question is shown without its presentation.
TEST_P(TitresDocument, UnQuestionnaireChangeApresSonDocumentEstSignaleUneFois)
{
    base = QDir(Chemin(QStringLiteral("change"))).filePath(QStringLiteral("VISITE"));
    QDir().mkpath(QFileInfo(base).absolutePath());
    const auto questions = [](bool avecNouvelle) {
        std::vector<std::unique_ptr<TVultarQuestion>> q;
        q.push_back(etudedemo::Texte(QStringLiteral("Adresse"), 20));
        if (avecNouvelle)
            q.push_back(Nombre(QStringLiteral("Étage")));
        q.push_back(Date(QStringLiteral("Date de la visite")));
        q.push_back(Nombre(QStringLiteral("Nombre de pièces")));
        return q;
    };
    EcritQuestionnaire(questions(false));
    {
        TLDVNode document;
        ASSERT_TRUE(document.LoadVultar(base + QStringLiteral(".P")));
        ASSERT_TRUE(
            document.SaveToFile(base + QStringLiteral(".fge"), false, false, QFileInfo(base).absolutePath()));
    }
    EcritQuestionnaire(questions(true));
    Fabrique();
    Ouvre();
    EXPECT_EQ(boites.Texts(),
              QStringList{QStringLiteral("Le document de l'étude ne correspond plus à son "
                                         "questionnaire : la question 2 est présentée sans sa "
                                         "mise en forme.")});
    EXPECT_EQ(TitresDemandes().join(u'|').toStdString(),
              "1 Adresse|2 Étage|3 Date de la visite|4 Nombre de pièces");
    EXPECT_EQ(boites.Log().size(), 1) << "said once";
}

// Two closed questions of one title, "Satisfaction", each with its own
// labels; the designer moves the second one's element first and saves the
// document alone. Each is asked with its own labels, the opening says
// nothing, and the code typed stores the label the operator read.
TEST_P(TitresDocument, DeuxQuestionsDeMemeTitreSontPoseesChacuneAvecSesReponses)
{
    base = QDir(Chemin(QStringLiteral("titres"))).filePath(QStringLiteral("AVIS"));
    QDir().mkpath(QFileInfo(base).absolutePath());
    const QStringList degres{QStringLiteral("Très satisfait"), QStringLiteral("Assez"),
                             QStringLiteral("Pas du tout")};
    const QStringList ouiNon{QStringLiteral("Oui"), QStringLiteral("Non")};
    {
        std::vector<std::unique_ptr<TVultarQuestion>> q;
        q.push_back(etudedemo::Ferme(QStringLiteral("Satisfaction"), 1, degres));
        q.push_back(Nombre(QStringLiteral("Âge")));
        q.push_back(etudedemo::Ferme(QStringLiteral("Satisfaction"), 1, ouiNon));
        EcritQuestionnaire(std::move(q));
    }
    {
        TLDVNode document;
        ASSERT_TRUE(document.LoadVultar(base + QStringLiteral(".P")));
        const int troisieme = document.IndexOfNoVulQuestion(3, nullptr);
        TObjetDV* premier = document.GetObjetDV(document.IndexOfNoVulQuestion(1, nullptr));
        document.CutNode(troisieme);
        document.PasteNode(document.IndexOfDVObjet(premier));
        ASSERT_TRUE(
            document.SaveToFile(base + QStringLiteral(".fge"), false, false, QFileInfo(base).absolutePath()));
    }
    Fabrique();
    Ouvre();
    EXPECT_TRUE(boites.Log().isEmpty()) << boites.Texts().join(u'|').toStdString();
    TSaisieQuali* grille = GetParam() ? f.SaisieQuali2 : f.SaisieQuali;
    ASSERT_EQ(f.Question(), 1);
    EXPECT_EQ(grille->LesReponses().mid(0, 3), degres);
    QTest::keyClicks(grille, QStringLiteral("2"));
    ASSERT_EQ(f.Question(), 2);
    QLineEdit* edit = GetParam() ? f.Edit2 : f.Edit1;
    edit->setText(QStringLiteral("40"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(f.Question(), 3);
    EXPECT_EQ(grille->LesReponses().mid(0, 2), ouiNon);
    boites.Answer(IDYES);
    QTest::keyClicks(grille, QStringLiteral("2"));

    TvultarParam p;
    TvultarSaisie s;
    p.SetNom(base);
    p.SetEstOuvert(true);
    s.SetParam(&p);
    s.SetExtension(QStringLiteral("S001"));
    s.SetOuvert(true);
    ASSERT_EQ(s.NbIndividus(), 1);
    s.SetIndividu(1);
    EXPECT_EQ(p.GetQuestion(1)->GetAsString(), QStringLiteral("Assez"));
    EXPECT_EQ(p.GetQuestion(3)->GetAsString(), QStringLiteral("Non"));
}

// The same title on two closed questions whose labels their elements write
// otherwise than the questions hold them (a label held twice, labels
// differing only by case), and a question of more labels than an element
// writes: the conversion's document, saved unedited, fits its
// questionnaire; the opening says nothing and each question is asked with
// its own labels as the questionnaire holds them (a label held again shows
// as it is, its code telling it apart), every one of them, and stores the
// code typed.
TEST_P(TitresDocument, DesLibellesQueLElementReecritNeFontPasDireQueLeDocumentNeCorrespondPlus)
{
    base = QDir(Chemin(QStringLiteral("libelles"))).filePath(QStringLiteral("AVIS"));
    QDir().mkpath(QFileInfo(base).absolutePath());
    const QStringList deuxFois{QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("Oui")};
    const QStringList casses{QStringLiteral("oui"), QStringLiteral("Oui"), QStringLiteral("Non")};
    QStringList nombreuses;
    for (int k = 1; k <= 253; ++k)
        nombreuses << QStringLiteral("Choix %1").arg(k);
    {
        std::vector<std::unique_ptr<TVultarQuestion>> q;
        q.push_back(etudedemo::Ferme(QStringLiteral("Satisfaction"), 1, deuxFois));
        q.push_back(Nombre(QStringLiteral("Âge")));
        q.push_back(etudedemo::Ferme(QStringLiteral("Satisfaction"), 1, casses));
        q.push_back(etudedemo::Ferme(QStringLiteral("Choix"), 1, nombreuses));
        EcritQuestionnaire(std::move(q));
    }
    {
        TLDVNode document;
        ASSERT_TRUE(document.LoadVultar(base + QStringLiteral(".P")));
        ASSERT_TRUE(
            document.SaveToFile(base + QStringLiteral(".fge"), false, false, QFileInfo(base).absolutePath()));
    }
    Fabrique();
    Ouvre();
    EXPECT_TRUE(boites.Log().isEmpty()) << boites.Texts().join(u'|').toStdString();
    TSaisieQuali* grille = GetParam() ? f.SaisieQuali2 : f.SaisieQuali;
    ASSERT_EQ(f.Question(), 1);
    EXPECT_EQ(grille->LesReponses().mid(0, 3), deuxFois);
    QTest::keyClicks(grille, QStringLiteral("3"));
    ASSERT_EQ(f.Question(), 2);
    QLineEdit* edit = GetParam() ? f.Edit2 : f.Edit1;
    edit->setText(QStringLiteral("40"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(f.Question(), 3);
    EXPECT_EQ(grille->LesReponses().mid(0, 3), casses);
    QTest::keyClicks(grille, QStringLiteral("1"));
    ASSERT_EQ(f.Question(), 4);
    EXPECT_EQ(grille->LesReponses().size(), nombreuses.size());
    EXPECT_EQ(grille->LesReponses().last(), nombreuses.last());
    boites.Answer(IDYES);
    QTest::keyClicks(grille, QStringLiteral("252"));
    QTest::keyClick(grille, Qt::Key_Return);

    TvultarParam p;
    TvultarSaisie s;
    p.SetNom(base);
    p.SetEstOuvert(true);
    s.SetParam(&p);
    s.SetExtension(QStringLiteral("S001"));
    s.SetOuvert(true);
    ASSERT_EQ(s.NbIndividus(), 1);
    s.SetIndividu(1);
    // The codes typed, the labels held twice told apart by them.
    auto* premiere = dynamic_cast<TvultarQuali*>(p.GetQuestion(1));
    auto* troisieme = dynamic_cast<TvultarQuali*>(p.GetQuestion(3));
    ASSERT_TRUE(premiere && troisieme);
    EXPECT_EQ(premiere->rep[0], 3);
    EXPECT_EQ(troisieme->rep[0], 1);
    auto* quatrieme = dynamic_cast<TvultarQuali*>(p.GetQuestion(4));
    ASSERT_TRUE(quatrieme);
    EXPECT_EQ(quatrieme->rep[0], 252);
}

INSTANTIATE_TEST_SUITE_P(DeuxPresentations, TitresDocument, ::testing::Values(false, true));

} // namespace
