// Stored respondents whose computed questions hold values from formulas data
// entry now refuses: storing them again, by the recalculation of every
// respondent or by a one-cell correction in the data sheet, leaves every
// stored value as it was. Judged on the data file's bytes, each computed
// cell decoded by the six-byte real layout of the old record format.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/tvultargrid.h"
#include "entry/shell/tfoprinc.h"
#include "platform/messagebox.h"
#include "platform/tinifile.h"
#include "platform/winpath.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// A six-byte real as the old record format stores it: the exponent biased
// by 129, then 39 bits of mantissa, the sign in the top bit of the last
// byte; 0 is six zero bytes.
QByteArray Real48(double v)
{
    QByteArray b(6, '\0');
    if (v == 0)
        return b;
    const bool negatif = v < 0;
    const int e = std::ilogb(std::fabs(v));
    const auto mantisse =
        quint64(std::llround((std::fabs(v) / std::ldexp(1.0, e) - 1.0) * std::ldexp(1.0, 39)));
    b[0] = char(e + 129);
    for (int i = 0; i < 5; ++i)
        b[i + 1] = char((mantisse >> (8 * i)) & 0xFF);
    if (negatif)
        b[5] = char(b[5] | 0x80);
    return b;
}

double LitReal48(const QByteArray& b)
{
    if (quint8(b[0]) == 0)
        return 0;
    quint64 mantisse = 0;
    for (int i = 0; i < 5; ++i)
        mantisse |= quint64(quint8(b[i + 1]) & (i == 4 ? 0x7F : 0xFF)) << (8 * i);
    const double v = std::ldexp(1.0 + std::ldexp(double(mantisse), -39), int(quint8(b[0])) - 129);
    return (quint8(b[5]) & 0x80) ? -v : v;
}

class CalculsRefuses : public FenetresTest
{
protected:
    static constexpr qint32 Individus = 3;
    // The three computed questions added after the demo's twelve, their
    // formulas when the respondents were stored and as they are now.
    static constexpr qint32 PremierCalcul = 13;
    const QStringList avant = {QStringLiteral("V2*2"), QStringLiteral("V2+100"),
                               QStringLiteral("SOMME(V2;V2;V2)")};
    const QStringList apres = {QStringLiteral("V2*2+"), QStringLiteral("SOMME(V2;;V2)"),
                               QStringLiteral("V2 V2")};
    const QStringList raisons = {QStringLiteral("« + » sans membre droit"),
                                 QStringLiteral("argument vide dans « SOMME »"),
                                 QStringLiteral("opérateur manquant entre « V2 » et « V2 »")};

    // Respondent r is 30 + r years old: its computed values.
    static double Valeur(qint32 r, int k)
    {
        const double age = 30 + r;
        return k == 0 ? age * 2 : k == 1 ? age + 100 : age * 3;
    }

    // The demo study with the computed questions, respondents stored while
    // their formulas were read, then the formulas changed to ones data
    // entry refuses.
    QString Etude()
    {
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        nom = ChangeFileExt(p, QString());
        auto formules = [this](const QStringList& f, bool ajoute) {
            TvultarParam param;
            param.SetNom(nom);
            param.SetEstOuvert(true);
            for (int k = 0; k < f.size(); ++k) {
                if (ajoute) {
                    auto c = New<TvultarCalcul>();
                    c->FTitre.Add(QStringLiteral("Calcul %1").arg(k + 1));
                    param.AjouteVraiChamps(std::move(c));
                }
                dynamic_cast<TvultarCalcul&>(*param.GetQuestion(PremierCalcul + k)).SetFormule(f[k]);
            }
            param.sauvegarde(etudedemo::Version);
        };
        formules(avant, true);
        {
            TvultarParam param;
            param.SetNom(nom);
            param.SetEstOuvert(true);
            TvultarSaisie saisie;
            saisie.SetParam(&param);
            saisie.SetExtension(QStringLiteral("S001"));
            saisie.SetReadOnly(false);
            saisie.SetOuvert(true);
            param.SetFaitCalcul(true);
            for (qint32 r = 1; r <= Individus; ++r) {
                param.RAZTotal();
                param.GetQuestion(1)->SetEditText(QString::number(2 - r % 2));
                param.GetQuestion(2)->SetEditText(QString::number(30 + r));
                param.GetQuestion(11)->SetString(QStringLiteral("Ville %1").arg(r));
                for (int k = 0; k < 3; ++k)
                    param.Calcul(PremierCalcul + k);
                saisie.Enregistrer(0);
            }
        }
        formules(apres, false);
        TIniFile(ChangeFileExt(p, QStringLiteral(".pre")))
            .WriteInteger(QStringLiteral("SAI"), QStringLiteral("OPTIONS"), 2);
        donnees = ChangeFileExt(p, QStringLiteral(".S001"));
        octets = Lit(donnees);
        taille = (octets.size() - TvultarSaisie::TailleEntete) / Individus;
        // Where each computed cell lies in a record: found by its bytes in
        // the first one, a status of 1 and the value.
        for (int k = 0; k < 3; ++k) {
            const QByteArray cellule = QByteArray(1, '\1') + Real48(Valeur(1, k));
            const qsizetype p1 = octets.indexOf(cellule, TvultarSaisie::TailleEntete);
            EXPECT_GT(p1, 0) << k;
            decalages << p1 - TvultarSaisie::TailleEntete;
        }
        return donnees;
    }

    // Every computed cell of the file: its status and decoded value where
    // it was before, and its bytes as they were.
    void VerifieCellules(const QByteArray& fichier)
    {
        ASSERT_EQ(fichier.size(), octets.size());
        ASSERT_EQ(decalages.size(), 3);
        ASSERT_TRUE(std::none_of(decalages.begin(), decalages.end(), [](qsizetype d) { return d < 0; }));
        for (qint32 r = 1; r <= Individus; ++r)
            for (int k = 0; k < 3; ++k) {
                SCOPED_TRACE(QStringLiteral("individu %1, calcul %2").arg(r).arg(k + 1).toStdString());
                const qsizetype p = TvultarSaisie::TailleEntete + (r - 1) * taille + decalages[k];
                EXPECT_EQ(fichier.mid(p, 7), octets.mid(p, 7));
                EXPECT_EQ(quint8(fichier[p]), 1);
                EXPECT_DOUBLE_EQ(LitReal48(fichier.mid(p + 1, 6)), Valeur(r, k));
            }
    }

    QString nom;
    QString donnees;
    QByteArray octets;
    qsizetype taille = 0;
    QList<qsizetype> decalages;
};

TEST_F(CalculsRefuses, RecalculationKeepsEveryStoredValueAndSaysHowManyKeptOne)
{
    Etude();
    ASSERT_EQ(decalages.size(), 3);
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
    const qsizetype dits = boites.Texts().size();
    boites.Answer(IDYES);
    f.Action(QStringLiteral("Recalculer1"))->trigger();
    VerifieCellules(Lit(donnees));
    const QStringList textes = boites.Texts().mid(dits);
    // Each refusal told once, then what the respondents kept.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(textes.count(MessageRefusCalcul(apres[k], PremierCalcul + k, raisons[k])), 1)
            << textes.join(u'\n').toStdString();
    EXPECT_EQ(textes.value(textes.size() - 2),
              QStringLiteral("3 individu(s) gardent la valeur enregistrée de questions calculées dont la "
                             "formule n'est pas calculée"));
    // The respondents, stored without their route marked, now have it
    // marked; no computed question is named.
    EXPECT_EQ(textes.value(textes.size() - 1),
              QStringLiteral("Recalcul terminé : 24 valeur(s) enregistrée(s) ont changé, chez 3 individu(s) "
                             "(Q3, Q4, Q5, Q6, Q7, Q9, Q10, Q12)."));
}

TEST_F(CalculsRefuses, OneCellCorrectedKeepsEveryStoredComputedValue)
{
    Etude();
    ASSERT_EQ(decalages.size(), 3);
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        auto* grille = d.findChild<TVultarGrid2*>(QStringLiteral("Etg"));
        ASSERT_NE(grille, nullptr);
        grille->SelectCell(11, 2);
        QLineEdit* editeur = grille->Editeur();
        editeur->setFocus();
        editeur->selectAll();
        QTest::keyClicks(editeur, QStringLiteral("Nantes"));
        QTest::keyClick(editeur, Qt::Key_Return);
        PiloteModal::Clique("OKBtn")(d);
    });
    boites.Answer(IDYES);
    f.Action(QStringLiteral("Correctiontableur1"))->trigger();
    ASSERT_EQ(pilote.Vus, QStringList{QStringLiteral("CorrectionTableur")});
    const QByteArray fichier = Lit(donnees);
    VerifieCellules(fichier);
    // The other respondents' records are untouched, and the corrected cell
    // holds the new text.
    for (qint32 r : {1, 3}) {
        const qsizetype p = TvultarSaisie::TailleEntete + (r - 1) * taille;
        EXPECT_EQ(fichier.mid(p, taille), octets.mid(p, taille)) << r;
    }
    const qsizetype debut2 = TvultarSaisie::TailleEntete + taille;
    EXPECT_TRUE(fichier.mid(debut2, taille).contains("Nantes"));
    EXPECT_FALSE(octets.mid(debut2, taille).contains("Nantes"));
}

} // namespace

namespace {

// The demo study with slips in condition lines, a computed formula and a
// title formula: opening it tells each, once, with its question and reason,
// in one message before any question is asked.
TEST_F(FenetresTest, EveryFormulaThatCannotBeReadIsToldWhenTheStudyOpens)
{
    const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
    const QString nom = ChangeFileExt(p, QString());
    const QStringList conditions = {QStringLiteral("Q1!=5"), QStringLiteral("Q1=<5"),
                                    QStringLiteral("Q1 = 5"), QStringLiteral("q1=5"),
                                    QStringLiteral("Q99=1")};
    {
        TvultarParam param;
        param.SetNom(nom);
        param.SetEstOuvert(true);
        for (int k = 0; k < conditions.size(); ++k) {
            auto c = std::make_unique<TStxConditionnel>();
            c->Formule = conditions[k];
            c->Suite = 9;
            param.GetQuestion(2 + k)->AjouteStx(0, std::move(c));
        }
        dynamic_cast<TvultarCalcul&>(*param.GetQuestion(8)).SetFormule(QStringLiteral("V7/(V6*V6)+"));
        param.GetQuestion(10)->FTitre.Clear();
        param.GetQuestion(10)->FTitre.Add(QStringLiteral("{QUOTA(X)}"));
        param.sauvegarde(etudedemo::Version);
    }
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
    const QStringList textes = boites.Texts();
    ASSERT_EQ(textes.size(), 1) << textes.join(u'\n').toStdString();
    EXPECT_EQ(
        textes[0],
        QStringList(
            {QStringLiteral("Des formules de l'étude ne sont pas lues :"),
             QStringLiteral("La condition \"Q1!=5\" de la question 2 n'est pas lue : opérateur « != » "
                            "sans texte entre guillemets ; la question est posée"),
             QStringLiteral("La condition \"Q1=<5\" de la question 3 n'est pas lue : opérateur de "
                            "comparaison « =< » inconnu ; la question est posée"),
             QStringLiteral("La condition \"Q1 = 5\" de la question 4 n'est pas lue : ligne « Q1 = 5 » "
                            "coupée par un blanc ; la question est posée"),
             QStringLiteral("La condition \"q1=5\" de la question 5 n'est pas lue : ligne « q1=5 » : le "
                            "« Q » d'une ligne s'écrit en capitale ; la question est posée"),
             QStringLiteral("La condition \"Q99=1\" de la question 6 n'est pas lue : la question 99 "
                            "n'existe pas ; la question est posée"),
             MessageRefusCalcul(QStringLiteral("V7/(V6*V6)+"), 8, QStringLiteral("« + » sans membre droit")),
             QStringLiteral("La formule de titre \"QUOTA(X)\" de la question 10 n'est pas exécutée : "
                            "« QUOTA » attend un nombre entier, pas « X »")})
            .join(QStringLiteral("\r\n")));
}

} // namespace
