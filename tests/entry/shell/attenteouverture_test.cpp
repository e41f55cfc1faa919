// The opening of a study shows at once that it is being opened: its wait
// window is up before the questionnaire is read, its meter moves with each
// step, and it is gone once the main window shows.
#include "fenetresfixture.h"

#include "entry/shell/decisiondemarrage.h"
#include "entry/shell/demarrage.h"
#include "entry/shell/tdlgpatientez.h"
#include "entry/shell/tfo_saisie.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tmarlmeter.h"
#include "platform/messagebox.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "respondents/tvultarsaisie.h"

#include <algorithm>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace {

// What the operator sees of the opening's wait window, as it shows and each
// time its meter is drawn.
class TemoinOuverture : public QObject
{
public:
    // Without `Fenetre`, at the program's start: the window is not made yet.
    explicit TemoinOuverture(TFoPrinc* Fenetre) : FFenetre(Fenetre) { qApp->installEventFilter(this); }
    ~TemoinOuverture() override { qApp->removeEventFilter(this); }

    struct Vue
    {
        QString titre;
        QString texte;
        bool questionnaireLu = false;
        bool fenetreVisible = false;
        bool fenetreFaite = false;
    };
    std::vector<Vue> montrees;
    // The meter's percentage at each paint, a value once.
    std::vector<qint32> compteur;
    // Each percentage the meter took, and whether the questionnaire was
    // read by then.
    struct Pris
    {
        qint32 pourcentage;
        bool questionnaireLu;
    };
    std::vector<Pris> pris;
    // The opening's steps among the paints (a quarter each), after
    // checking that the meter never went back.
    std::vector<qint32> Etapes() const
    {
        std::vector<qint32> etapes;
        for (size_t k = 0; k < compteur.size(); ++k) {
            EXPECT_TRUE(k == 0 || compteur[k] > compteur[k - 1]) << "the meter went back";
            if (compteur[k] % 25 == 0)
                etapes.push_back(compteur[k]);
        }
        return etapes;
    }
    QPointer<TDlgPatientez> dialogue;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Show) {
            if (auto* d = qobject_cast<TDlgPatientez*>(objet)) {
                if (dialogue != d)
                    QObject::connect(d->Meter, &QProgressBar::valueChanged, this, [this](int pourcentage) {
                        pris.push_back({pourcentage, FFenetre && FFenetre->Param()->EstOuvert()});
                    });
                dialogue = d;
                montrees.push_back({d->windowTitle(), d->LSousTitre->text(),
                                    FFenetre && FFenetre->Param()->EstOuvert(),
                                    FFenetre && FFenetre->isVisible(), FenetreFaite()});
            }
        } else if (evenement->type() == QEvent::Paint && dialogue && objet == dialogue->Meter) {
            if (compteur.empty() || compteur.back() != dialogue->Meter->Pourcentage())
                compteur.push_back(dialogue->Meter->Pourcentage());
        }
        return false;
    }

private:
    static bool FenetreFaite()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TFoPrinc*>(w))
                return true;
        return false;
    }
    TFoPrinc* FFenetre;
};

class AttenteOuverture : public FenetresTest
{
};

} // namespace

TEST_F(AttenteOuverture, TheWaitWindowShowsBeforeTheQuestionnaireIsReadAndGoesWhenTheWindowShows)
{
    const QString donnees =
        ChangeFileExt(EtudeReelle(Chemin(QStringLiteral("etude"))), QStringLiteral(".S001"));
    TFoPrinc fenetre;
    TemoinOuverture temoin(&fenetre);
    ASSERT_TRUE(fenetre.Execute(nullptr, donnees, 0, false, 0));
    ASSERT_EQ(temoin.montrees.size(), 1u);
    EXPECT_EQ(temoin.montrees[0].titre, QStringLiteral("Ouverture de l'étude"));
    EXPECT_EQ(temoin.montrees[0].texte,
              QStringLiteral("Ouverture de l'étude %1").arg(ExtractFileName(donnees)));
    EXPECT_FALSE(temoin.montrees[0].questionnaireLu) << "shown only once the questionnaire was read";
    EXPECT_FALSE(temoin.montrees[0].fenetreVisible);
    EXPECT_EQ(temoin.Etapes(), (std::vector<qint32>{0, 25, 50, 75, 100}));
    EXPECT_TRUE(temoin.dialogue.isNull()) << "the wait window outlived the opening";
    EXPECT_TRUE(fenetre.isVisible());
    EXPECT_EQ(fenetre.Question(), 1);
}

// A study without a document of its own has one made from its
// questionnaire as it opens, which takes seconds at tens of thousands of
// questions: the wait window's meter moves through that step question by
// question, never back.
TEST_F(AttenteOuverture, TheMeterMovesWhileTheDocumentIsMadeFromTheQuestionnaire)
{
    const qint32 nombre = 400;
    const QString dossier = Chemin(QStringLiteral("convertie"));
    QDir().mkpath(dossier);
    const QString nom = QDir(dossier).filePath(QStringLiteral("CONVERTIE"));
    {
        TvultarParam p;
        p.SetNom(nom);
        p.SetGereStx(true);
        p.SetFichierStx(true);
        for (qint32 k = 1; k <= nombre; ++k) {
            auto q = New<TvultarQuanti>();
            q->FTitre.Add(QStringLiteral("Nombre %1").arg(k));
            q->Min = 0;
            q->max = 99;
            q->NbrCar = 2;
            q->MajFormat();
            p.AjouteVraiChamps(std::move(q));
        }
        p.sauvegarde(TvultarParam::VersionCourante);
        TvultarSaisie donnees;
        p.SetEstOuvert(true);
        donnees.SetParam(&p);
        donnees.SetExtension(QStringLiteral("S001"));
        ASSERT_TRUE(donnees.Fabrique());
    }
    ASSERT_FALSE(QFile::exists(nom + QStringLiteral(".fge")));
    TFoPrinc fenetre;
    TemoinOuverture temoin(&fenetre);
    ASSERT_TRUE(fenetre.Execute(nullptr, nom + QStringLiteral(".S001"), 0, false, 0));
    EXPECT_EQ(fenetre.Question(), 1);
    // Within the document's step (between a quarter and a half), with the
    // questionnaire read, and forward only.
    std::vector<qint32> conversion;
    for (const auto& p : temoin.pris)
        if (p.pourcentage > 25 && p.pourcentage < 50) {
            EXPECT_TRUE(p.questionnaireLu);
            conversion.push_back(p.pourcentage);
        }
    EXPECT_GE(conversion.size(), 20u) << "the meter did not move while the document was made";
    EXPECT_TRUE(std::is_sorted(conversion.begin(), conversion.end()));
    ASSERT_FALSE(temoin.pris.empty());
    EXPECT_EQ(temoin.pris.back().pourcentage, 100);
    EXPECT_EQ(temoin.Etapes(), (std::vector<qint32>{0, 25, 50, 75, 100}));
}

TEST_F(AttenteOuverture, AStudyThatCannotOpenIsRefusedOnceTheWaitWindowIsGone)
{
    const QString donnees =
        ChangeFileExt(EtudeReelle(Chemin(QStringLiteral("etude"))), QStringLiteral(".S001"));
    Ecrit(donnees, QByteArray(300, '\x7f'));
    TFoPrinc fenetre;
    TemoinOuverture temoin(&fenetre);
    QStringList boitesVues;
    bool attenteSousLeRefus = true;
    const MessageBoxHandler avant = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        boitesVues << r.Text;
        if (r.Text.startsWith(QStringLiteral("Le fichier de saisie ")))
            attenteSousLeRefus = temoin.dialogue && temoin.dialogue->isVisible();
        return qint32(IDOK);
    });
    const bool ouverte = fenetre.Execute(nullptr, donnees, 0, false, 0);
    SetMessageBoxHandler(avant);
    EXPECT_FALSE(ouverte);
    ASSERT_EQ(temoin.montrees.size(), 1u);
    // What the data file says of its bytes, then the refusal, the wait
    // window gone.
    ASSERT_FALSE(boitesVues.isEmpty());
    EXPECT_TRUE(boitesVues.last().startsWith(QStringLiteral("Le fichier de saisie ")))
        << boitesVues.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(attenteSousLeRefus);
    EXPECT_TRUE(temoin.dialogue.isNull());
    EXPECT_FALSE(fenetre.isVisible());
}

// Started on a study, the program shows its opening before it makes its
// windows, which takes a while of its own; the main window goes on with
// that same wait window, its meter moving, and takes it away once open.
TEST_F(AttenteOuverture, TheProgramStartedOnAStudyShowsItsOpeningBeforeItMakesItsWindows)
{
    const QString donnees =
        ChangeFileExt(EtudeReelle(Chemin(QStringLiteral("etude"))), QStringLiteral(".S001"));
    CommandLine::SetParameters({donnees});
    TemoinOuverture temoin(nullptr);
    TDemarrage demarrage = DecideDemarrageProgramme();
    ASSERT_EQ(temoin.montrees.size(), 1u);
    EXPECT_FALSE(temoin.montrees[0].fenetreFaite);
    EXPECT_EQ(temoin.montrees[0].titre, QStringLiteral("Ouverture de l'étude"));
    EXPECT_EQ(temoin.montrees[0].texte,
              QStringLiteral("Ouverture de l'étude %1").arg(ExtractFileName(donnees)));
    ASSERT_NE(demarrage.Ouverture, nullptr);
    EXPECT_TRUE(demarrage.Ouverture->isVisible());
    EXPECT_EQ(temoin.compteur, std::vector<qint32>{0}) << "painted before the windows are made";

    TFoPrinc principal;
    TFo_Saisie dialogue(&principal);
    ASSERT_TRUE(DemarreProgramme(principal, dialogue, std::move(demarrage)));
    EXPECT_EQ(temoin.montrees.size(), 1u) << "the main window showed a second wait window";
    EXPECT_EQ(temoin.Etapes(), (std::vector<qint32>{0, 25, 50, 75, 100}));
    EXPECT_TRUE(temoin.dialogue.isNull()) << "the wait window outlived the opening";
    EXPECT_TRUE(principal.isVisible());
    EXPECT_EQ(principal.Question(), 1);
}

// What the start cannot open is said with the wait window gone, and the
// data file is left as it was; a start that opens no study shows none.
TEST_F(AttenteOuverture, AStartThatCannotOpenSaysSoOnceTheWaitWindowIsGone)
{
    const QString donnees =
        ChangeFileExt(EtudeReelle(Chemin(QStringLiteral("etude"))), QStringLiteral(".S001"));
    Ecrit(donnees, QByteArray(300, '\x7f'));
    struct Cas
    {
        const char* nom;
        QStringList parametres;
        QString refus;
        size_t attentes;
    };
    const Cas cas[] = {
        {"unreadable data file", {donnees}, QStringLiteral("Le fichier de saisie "), 1},
        {"respondent number not a number",
         {QStringLiteral("/C"), donnees, QStringLiteral("douze")},
         MessageNumeroInvalide(QStringLiteral("douze")),
         0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CommandLine::SetParameters(c.parametres);
        TemoinOuverture temoin(nullptr);
        QStringList boitesVues;
        bool attenteSousLeRefus = true;
        const MessageBoxHandler avant = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
            boitesVues << r.Text;
            if (r.Text.startsWith(c.refus))
                attenteSousLeRefus = temoin.dialogue && temoin.dialogue->isVisible();
            return qint32(IDOK);
        });
        application.Clear();
        {
            TDemarrage demarrage = DecideDemarrageProgramme();
            TFoPrinc principal;
            TFo_Saisie dialogue(&principal);
            DemarreProgramme(principal, dialogue, std::move(demarrage));
            EXPECT_FALSE(principal.isVisible());
        }
        SetMessageBoxHandler(avant);
        EXPECT_TRUE(application.Terminated()) << "the message loop would run with nothing open";
        EXPECT_EQ(temoin.montrees.size(), c.attentes);
        ASSERT_FALSE(boitesVues.isEmpty());
        EXPECT_TRUE(boitesVues.last().startsWith(c.refus)) << boitesVues.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(attenteSousLeRefus);
        EXPECT_TRUE(temoin.dialogue.isNull());
        EXPECT_EQ(Lit(donnees), QByteArray(300, '\x7f'));
    }
}
