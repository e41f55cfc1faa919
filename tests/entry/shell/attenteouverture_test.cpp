// The opening of a study shows at once that it is being opened: its wait
// window is up before the questionnaire is read, its meter moves with each
// step, and it is gone once the main window shows.
#include "fenetresfixture.h"

#include "entry/shell/tdlgpatientez.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tmarlmeter.h"
#include "platform/messagebox.h"
#include "questionnaire/tvultarparam.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace {

// What the operator sees of the opening's wait window, as it shows and each
// time its meter is drawn.
class TemoinOuverture : public QObject
{
public:
    explicit TemoinOuverture(TFoPrinc& Fenetre) : FFenetre(Fenetre) { qApp->installEventFilter(this); }
    ~TemoinOuverture() override { qApp->removeEventFilter(this); }

    struct Vue
    {
        QString titre;
        QString texte;
        bool questionnaireLu = false;
        bool fenetreVisible = false;
    };
    std::vector<Vue> montrees;
    std::vector<qint32> compteur;
    QPointer<TDlgPatientez> dialogue;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Show) {
            if (auto* d = qobject_cast<TDlgPatientez*>(objet)) {
                dialogue = d;
                montrees.push_back({d->windowTitle(), d->LSousTitre->text(), FFenetre.Param()->EstOuvert(),
                                    FFenetre.isVisible()});
            }
        } else if (evenement->type() == QEvent::Paint && dialogue && objet == dialogue->Meter) {
            if (compteur.empty() || compteur.back() != dialogue->Meter->LAValeur())
                compteur.push_back(dialogue->Meter->LAValeur());
        }
        return false;
    }

private:
    TFoPrinc& FFenetre;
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
    TemoinOuverture temoin(fenetre);
    ASSERT_TRUE(fenetre.Execute(nullptr, donnees, 0, false, 0));
    ASSERT_EQ(temoin.montrees.size(), 1u);
    EXPECT_EQ(temoin.montrees[0].titre, QStringLiteral("Ouverture de l'étude"));
    EXPECT_EQ(temoin.montrees[0].texte,
              QStringLiteral("Ouverture de l'étude %1").arg(ExtractFileName(donnees)));
    EXPECT_FALSE(temoin.montrees[0].questionnaireLu) << "shown only once the questionnaire was read";
    EXPECT_FALSE(temoin.montrees[0].fenetreVisible);
    EXPECT_EQ(temoin.compteur, (std::vector<qint32>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(temoin.dialogue.isNull()) << "the wait window outlived the opening";
    EXPECT_TRUE(fenetre.isVisible());
    EXPECT_EQ(fenetre.Question(), 1);
}

TEST_F(AttenteOuverture, AStudyThatCannotOpenIsRefusedOnceTheWaitWindowIsGone)
{
    const QString donnees =
        ChangeFileExt(EtudeReelle(Chemin(QStringLiteral("etude"))), QStringLiteral(".S001"));
    Ecrit(donnees, QByteArray(300, '\x7f'));
    TFoPrinc fenetre;
    TemoinOuverture temoin(fenetre);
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
