// Computed questions entered on the real main window, in both presentations:
// a function of the formula object naming its question with a small "v",
// and a date of the first years of the century compared with its text. The
// value stored at entry, and stored again by "Recalculer toutes les
// questions" once the study is opened anew (the date question then not
// shown), is judged on the data file's bytes: each computed cell decoded by
// the six-byte real layout of the old record format.
#include "fenetresfixture.h"
#include "pilotemodal.h"

#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "platform/messagebox.h"
#include "platform/tinifile.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <cmath>

namespace {

// A six-byte real of the old record format: the exponent biased by 129,
// then 39 bits of mantissa, the sign in the top bit of the last byte.
double LitReel48(const QByteArray& b)
{
    if (quint8(b[0]) == 0)
        return 0;
    quint64 mantisse = 0;
    for (int i = 0; i < 5; ++i)
        mantisse |= quint64(quint8(b[i + 1]) & (i == 4 ? 0x7F : 0xFF)) << (8 * i);
    const double v = std::ldexp(1.0 + std::ldexp(double(mantisse), -39), int(quint8(b[0])) - 129);
    return (quint8(b[5]) & 0x80) ? -v : v;
}

class FormulesFenetre : public FenetresTest, public ::testing::WithParamInterface<bool>
{
protected:
    // The demo study (age from 0, birth dates from 1900 without date
    // settings) with two computed questions after its twelve.
    static constexpr qint32 ValeurEntiere = 13; // VALINT(v2)+1
    static constexpr qint32 DateTexte = 14;     // SI(V9="01/01/1905";1;2)

    void Prepare()
    {
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        nom = ChangeFileExt(p, QString());
        donnees = ChangeFileExt(p, QStringLiteral(".S001"));
        TvultarParam param;
        param.SetNom(nom);
        param.SetEstOuvert(true);
        dynamic_cast<TvultarQuanti&>(*param.GetQuestion(2)).Min = 0;
        for (const char* formule : {"VALINT(v2)+1", "SI(V9=\"01/01/1905\";1;2)"}) {
            auto c = New<TvultarCalcul>();
            c->FTitre.Add(QString::fromUtf8(formule));
            c->SetFormule(QString::fromUtf8(formule));
            param.AjouteVraiChamps(std::move(c));
        }
        param.sauvegarde(etudedemo::Version);
        // The recalculation is among the commands the study allows.
        TIniFile(ChangeFileExt(p, QStringLiteral(".pre")))
            .WriteInteger(QStringLiteral("SAI"), QStringLiteral("OPTIONS"), 2);
    }
    void Ouvre(TFoPrinc& f)
    {
        ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        if (GetParam())
            f.Graphique1Execute();
        else
            f.Classique1Execute();
        QApplication::setActiveWindow(&f);
    }
    QLineEdit* Edit(TFoPrinc& f) { return GetParam() ? f.Edit2 : f.Edit1; }
    TSaisieQuali* Grille(TFoPrinc& f) { return GetParam() ? f.SaisieQuali2 : f.SaisieQuali; }
    void Repond(TFoPrinc& f, const QString& texte)
    {
        Edit(f)->setText(texte);
        QTest::keyClick(Edit(f), Qt::Key_Return);
    }

    // Where the cell of question `q` of stored respondent 1 starts in the
    // file, as the questionnaire's layout places it.
    qsizetype Position(qint32 q) const
    {
        TvultarParam p;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        return TvultarSaisie::TailleEntete + p.GetQuestion(q)->PosBuffer() - 1; // PosBuffer is 1-based
    }
    // Status and value of computed question `q` in stored respondent 1, read
    // from the file's bytes.
    std::pair<int, double> Cellule(qint32 q) const
    {
        const QByteArray octets = Lit(donnees);
        const qsizetype debut = Position(q);
        if (debut < TvultarSaisie::TailleEntete || debut + 7 > octets.size())
            return {-1, 0};
        return {quint8(octets[debut]), LitReel48(octets.mid(debut + 1, 6))};
    }

    QString nom, donnees;
};

TEST_P(FormulesFenetre, StoredAtEntryAndByTheRecalculationAlike)
{
    Prepare();
    {
        TFoPrinc f;
        Ouvre(f);
        ASSERT_EQ(f.Question(), 1);
        QTest::keyClicks(Grille(f), QStringLiteral("1"));
        ASSERT_EQ(f.Question(), 2);
        Repond(f, QStringLiteral("12"));
        ASSERT_EQ(f.Question(), 3) << boites.Texts().join(u'|').toStdString();
        QTest::keyClicks(Grille(f), QStringLiteral("2")); // no children: on to the transports
        ASSERT_EQ(f.Question(), 5);
        QTest::keyClicks(Grille(f), QStringLiteral("1"));
        QTest::mouseClick(Grille(f)->viewport(), Qt::RightButton, {}, QPoint(10, 5));
        ASSERT_EQ(f.Question(), 6);
        Repond(f, QStringLiteral("1,75"));
        Repond(f, QStringLiteral("70"));
        // The body mass index is computed and passed over.
        ASSERT_EQ(f.Question(), 9) << boites.Texts().join(u'|').toStdString();
        Repond(f, QStringLiteral("01/01/1905"));
        ASSERT_EQ(f.Question(), 10) << boites.Texts().join(u'|').toStdString();
        EXPECT_EQ(f.Param()->GetQuestion(9)->GetAsInteger(), QDate(1899, 12, 30).daysTo(QDate(1905, 1, 1)));
        Repond(f, QStringLiteral("10:30:00"));
        Repond(f, QStringLiteral("Lyon"));
        ASSERT_EQ(f.Question(), 12) << boites.Texts().join(u'|').toStdString();
        // The remark left empty: the page key moves past the last question,
        // and the record view stores on Enter.
        f.VisuFiche = true;
        PiloteModal pilote;
        pilote.Puis([](QDialog& d) {
            if (QWidget* w = d.focusWidget())
                QTest::keyClick(w, Qt::Key_Return);
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        EXPECT_EQ(pilote.Vus, QStringList{QStringLiteral("VisuFichecourante")});
        ASSERT_EQ(f.Saisie()->NombreIndividu(), 1)
            << f.Question() << " " << boites.Texts().join(u'|').toStdString();
    }
    const auto entier = Cellule(ValeurEntiere);
    const auto date = Cellule(DateTexte);
    EXPECT_EQ(entier, std::make_pair(1, 13.0));
    EXPECT_EQ(date, std::make_pair(1, 1.0));

    // The cells emptied in the file, so that only a computation fills them
    // again.
    {
        QByteArray octets = Lit(donnees);
        for (qint32 q : {ValeurEntiere, DateTexte})
            octets.replace(Position(q), 7, QByteArray(7, '\0'));
        Ecrit(donnees, octets);
        ASSERT_EQ(Cellule(DateTexte), std::make_pair(0, 0.0));
    }
    // Opened again: the date question keeps the grouping code of its file
    // until a screen shows it, and the recalculation reads the same text.
    {
        TFoPrinc f;
        Ouvre(f);
        boites.Answer(IDYES);
        f.Action(QStringLiteral("Recalculer1"))->trigger();
        const QStringList textes = boites.Texts();
        ASSERT_GE(textes.size(), 2);
        EXPECT_TRUE(textes[textes.size() - 2].startsWith(QStringLiteral("Attention cette action")))
            << textes.join(u'|').toStdString();
        // The two cells emptied, computed again, and said.
        EXPECT_EQ(textes.last(),
                  QStringLiteral("Recalcul terminé : 2 valeur(s) enregistrée(s) ont changé, chez "
                                 "1 individu(s) (Q%1, Q%2).")
                      .arg(ValeurEntiere)
                      .arg(DateTexte));
    }
    EXPECT_EQ(Cellule(ValeurEntiere), entier);
    EXPECT_EQ(Cellule(DateTexte), date);
}

INSTANTIATE_TEST_SUITE_P(Presentations, FormulesFenetre, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? std::string("Graphique") : std::string("Classique");
                         });

} // namespace
