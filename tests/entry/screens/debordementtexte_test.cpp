// A free text typed longer than its question holds, in the keyed and quick
// entry screens: what goes past its end is refused with a beep and never
// becomes the next question's answer; the record holds the text as far as
// it fits and the next answer as typed. Fixed-width fields (codes, numbers)
// still move on by themselves when full.
#include "entry/screens/reglessaisierapide.h"
#include "entry/screens/tmonmask.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "entry/screens/tsaisierapide.h"
#include "tests/entry/options/etudeessai.h"
#include "tests/entry/shell/pilotemodal.h"

#include "platform/ansicodec.h"
#include "platform/beeper.h"
#include "platform/messagebox.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "respondents/tvultarsaisie.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kAdresse = QStringLiteral("Rue du port de Brest 2 bis");
const QString kAdresseTenue = QStringLiteral("Rue du port de Brest");

// Q1 a text of 20 characters, Q2 closed with up to 3 answers among a..e, Q3
// a whole number from 0 to 99.
struct EtudeAdresse
{
    QTemporaryDir dossier;
    QString donnees;
    TvultarParam param;
    TvultarSaisie saisie;

    EtudeAdresse()
    {
        donnees = etudeessai::Cree(
            dossier.path(), QStringLiteral("ADR"), QStringLiteral("S001"), [](TvultarParam& p) {
                p.AjouteVraiChamps(etudeessai::Texte(QStringLiteral("Adresse"), 20));
                p.AjouteVraiChamps(
                    etudeessai::Ferme(QStringLiteral("Moyens"), 3,
                                      {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                       QStringLiteral("d"), QStringLiteral("e")}));
                p.AjouteVraiChamps(etudeessai::Nombre(QStringLiteral("Age"), 0, 99, 0));
            });
        saisie.SetParam(&param);
        saisie.SetNomComplet(donnees);
        param.SetEstOuvert(true);
        saisie.SetReadOnly(false);
        param.RAZTotal();
    }

    // The stored record's bytes, read from the file as it is on disk.
    QByteArray Fiche(qint32 n) const
    {
        QFile f(donnees);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll().mid(TvultarSaisie::TailleEntete + qint64(n - 1) * param.TailleIndividu,
                               param.TailleIndividu);
    }

    // Answers of stored respondent n, by a reader of its own.
    QStringList Lit(qint32 n) const
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(param.Nom());
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetNomComplet(donnees);
        s.SetOuvert(true);
        s.SetIndividu(n);
        // The closed question by its codes: how many, and which.
        auto* moyens = dynamic_cast<TvultarQuali*>(p.GetQuestion(2));
        QStringList codes;
        if (moyens != nullptr) {
            const TRepQuali r = moyens->GetAsQuali();
            for (int i = 1; i <= r.nb; ++i)
                codes << QString::number(r.Rep[i]);
        }
        return {p.GetQuestion(1)->GetAsString(), QString::number(codes.size()), codes.join(u','),
                p.GetQuestion(3)->GetAsString()};
    }
};

struct BoitesDebordement
{
    QStringList vues;
    MessageBoxHandler avant;
    BoitesDebordement()
    {
        avant = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            vues << r.Text;
            return IDYES;
        });
    }
    ~BoitesDebordement() { SetMessageBoxHandler(avant); }
};

// Keys go where the keyboard is, as an operator's do: to the focused widget.
void TapeAuFocus(const QString& texte)
{
    for (QChar c : texte) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, c.toLatin1());
    }
}

void ToucheAuFocus(Qt::Key touche)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, touche);
}

void VerifieFiche(const EtudeAdresse& etude)
{
    // Read back by the engine, and the text's bytes found in the record
    // as written: the 20 characters and nothing of what was refused.
    EXPECT_EQ(etude.Lit(1).join(u'|').toStdString(),
              (QStringList{kAdresseTenue, QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("42")})
                  .join(u'|')
                  .toStdString());
    const QByteArray fiche = etude.Fiche(1);
    EXPECT_TRUE(fiche.contains(ToAnsi(kAdresseTenue)));
    EXPECT_FALSE(fiche.contains(ToAnsi(kAdresse)));
}

} // namespace

TEST(DebordementTexte, SaisieKilometriqueRefuseLaSuiteDUnTextePlein)
{
    EtudeAdresse etude;
    TSaisieKilometrique k;
    BoitesDebordement boites;
    ScopedBeepCounter bips;
    PiloteModal pilote;
    pilote.Puis([&](QDialog&) {
        auto champ = [&](int question, int reponse = 1) -> TMonMask* {
            for (TMonMask* m : k.LesPanels)
                if (m->Question == question && m->Reponse == reponse)
                    return m;
            return nullptr;
        };
        ASSERT_TRUE(k.SautAutomatique1->isChecked());
        QApplication::setActiveWindow(&k);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&k));
        ASSERT_EQ(QApplication::focusWidget(), champ(1));
        TapeAuFocus(kAdresse);
        // The text stays in hand, full; each key past its end beeped.
        EXPECT_EQ(k.FQuestion, 1);
        EXPECT_EQ(champ(1)->text().toStdString(), kAdresseTenue.toStdString());
        EXPECT_EQ(bips.Count(), 6);
        EXPECT_EQ(champ(2)->LeTexte().trimmed().toStdString(), "");
        ToucheAuFocus(Qt::Key_Return);
        EXPECT_EQ(k.FQuestion, 2);
        // A code fills its one-character slot and goes on by itself.
        TapeAuFocus(QStringLiteral("4"));
        EXPECT_EQ(k.LeMaskEditCourant, champ(2, 2));
        ToucheAuFocus(Qt::Key_Return);
        EXPECT_EQ(k.FQuestion, 3);
        // A full number goes on by itself: past the last question, the
        // respondent is stored.
        TapeAuFocus(QStringLiteral("42"));
        EXPECT_EQ(boites.vues.value(0), QStringLiteral("Voulez-vous sauvegarder l'individu courant ?"));
        if (k.isVisible())
            k.close();
    });
    k.Execute(&etude.saisie, 1, 5, false);
    EXPECT_EQ(pilote.Restantes(), 0);
    VerifieFiche(etude);
}

TEST(DebordementTexte, SaisieRapideRefuseCeQueSaQuestionNeTientPas)
{
    EtudeAdresse etude;
    TSaisieRapide rapide;
    BoitesDebordement boites;
    ScopedBeepCounter bips;
    PiloteModal pilote;
    pilote.Puis([&](QDialog&) {
        QLineEdit* editeur = rapide.SG1->Editeur();
        QApplication::setActiveWindow(&rapide);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&rapide));
        ASSERT_EQ(QApplication::focusWidget(), editeur);
        TapeAuFocus(kAdresse);
        EXPECT_EQ(editeur->text(), kAdresseTenue);
        EXPECT_EQ(bips.Count(), 6);
        ToucheAuFocus(Qt::Key_Return);
        EXPECT_EQ(rapide.Regles()->Cellule(2, 0), kAdresseTenue);
        EXPECT_EQ(rapide.Regles()->Question, 2);
        TapeAuFocus(QStringLiteral("4"));
        ToucheAuFocus(Qt::Key_Return);
        ToucheAuFocus(Qt::Key_Return);
        EXPECT_EQ(rapide.Regles()->Question, 3);
        TapeAuFocus(QStringLiteral("42"));
        ToucheAuFocus(Qt::Key_Return);
        EXPECT_EQ(boites.vues.value(0), QStringLiteral("Voulez-vous sauvegarder l'individu courant ?"));
        if (rapide.isVisible())
            rapide.reject();
    });
    rapide.Execute(etude.saisie);
    EXPECT_EQ(pilote.Restantes(), 0);
    VerifieFiche(etude);
}
