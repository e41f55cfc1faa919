// A study without a document of its own is converted at every opening of
// the window; what the conversion says about the questions it gives no
// element (an identifier, a program question) is said once for the study,
// in one message, not once per question at every opening, and said again
// when the questionnaire changed what there is to say.
#include "fenetresfixture.h"

#include "entry/shell/tfoprinc.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarprog.h"
#include "respondents/tvultarsaisie.h"

#include <QApplication>
#include <QRegularExpression>

namespace {

class ConversionOuverture : public FenetresTest
{
protected:
    // Identifiant, [Programme], Age, Enfants, Calcul = Age + Enfants x 10.
    void EcritEtude(bool programme)
    {
        TvultarParam p;
        p.SetNom(base);
        p.SetGereStx(true);
        p.SetFichierStx(true);
        auto identifiant = New<TVultarGUID>();
        identifiant->FTitre.Add(QStringLiteral("Identifiant"));
        p.AjouteVraiChamps(std::move(identifiant));
        if (programme) {
            auto prog = New<TvultarProg>();
            prog->FTitre.Add(QStringLiteral("Programme"));
            p.AjouteVraiChamps(std::move(prog));
        }
        p.AjouteVraiChamps(etudedemo::Nombre(QStringLiteral("Age"), 0, 99, 0, 2));
        p.AjouteVraiChamps(etudedemo::Nombre(QStringLiteral("Enfants"), 0, 20, 0, 2));
        auto calcul = New<TvultarCalcul>();
        calcul->FTitre.Add(QStringLiteral("Calcul"));
        const qint32 age = programme ? 3 : 2;
        calcul->SetFormule(QStringLiteral("V%1+V%2*10").arg(age).arg(age + 1));
        p.AjouteVraiChamps(std::move(calcul));
        p.sauvegarde(TvultarParam::VersionCourante);
        TvultarParam lu;
        TvultarSaisie s;
        lu.SetNom(base);
        lu.SetEstOuvert(true);
        s.SetParam(&lu);
        s.SetExtension(QStringLiteral("S001"));
        QFile::remove(base + QStringLiteral(".S001"));
        ASSERT_TRUE(s.Fabrique());
    }
    // What the opening said about the conversion.
    QStringList Ouvre()
    {
        const qsizetype avant = boites.Texts().size();
        TFoPrinc f;
        EXPECT_TRUE(f.Execute(nullptr, base + QStringLiteral(".S001"), 0, false, 0));
        QStringList dits;
        for (qsizetype i = avant; i < boites.Texts().size(); ++i)
            if (boites.Texts()[i].contains(QStringLiteral("pages web de l'enquête")) ||
                boites.Texts()[i].contains(QStringLiteral("pas d'élément dans le document")) ||
                boites.Texts()[i].contains(QStringLiteral("n'est pas géré ou inconnu")))
                dits << boites.Texts()[i];
        return dits;
    }

    QString base;
};

TEST_F(ConversionOuverture, SaidOncePerStudyNotAtEveryOpening)
{
    base = QDir(Chemin(QStringLiteral("etude"))).filePath(QStringLiteral("MENAGE"));
    QDir().mkpath(QFileInfo(base).absolutePath());
    EcritEtude(false);
    const QStringList premiere = Ouvre();
    ASSERT_EQ(premiere.size(), 1) << premiere.join(u'|').toStdString();
    // Said to the operator: what the pages are, what they lack, and that
    // entry here is not changed; nothing but a programmer would read a
    // class name.
    EXPECT_EQ(
        premiere.first().toStdString(),
        "Une question de ce questionnaire n'a pas de place dans les pages web de l'enquête, que les "
        "répondants remplissent eux-mêmes : ces pages ne la montrent pas et ne la lisent pas. La saisie "
        "ici n'en est pas changée.\n"
        "Question 1 « Identifiant » : l'identifiant que le programme donne à chaque individu "
        "enregistré ; rien à saisir.");
    EXPECT_TRUE(Ouvre().isEmpty()) << "the second opening says nothing";

    // Another question without element: what there is to say changed.
    EcritEtude(true);
    const QStringList changee = Ouvre();
    ASSERT_EQ(changee.size(), 1) << changee.join(u'|').toStdString();
    EXPECT_TRUE(changee.first().contains(QStringLiteral(
        "Question 2 « Programme » : une question de programme, qui ne prend pas de réponse tapée ; rien à "
        "saisir.")))
        << changee.first().toStdString();
    EXPECT_TRUE(Ouvre().isEmpty());
    static const QRegularExpression classe(QStringLiteral("\\bT(DV|[Vv]ultar)\\w*|géré ou inconnu"));
    for (const QString& dit : premiere + changee)
        EXPECT_FALSE(dit.contains(classe)) << dit.toStdString();
}

} // namespace

// A title and an information text quoting an answer ("#2", Age) after an
// identifier: the conversion gives the element's in the document's
// numbering; the window reads them back in its questionnaire's, quoting Age
// again.
TEST_F(ConversionOuverture, TheTitleShownQuotesTheQuestionItQuotes)
{
    base = QDir(Chemin(QStringLiteral("etude"))).filePath(QStringLiteral("RAPPEL"));
    QDir().mkpath(QFileInfo(base).absolutePath());
    {
        TvultarParam p;
        p.SetNom(base);
        p.SetGereStx(true);
        p.SetFichierStx(true);
        auto identifiant = New<TVultarGUID>();
        identifiant->FTitre.Add(QStringLiteral("Identifiant"));
        p.AjouteVraiChamps(std::move(identifiant));
        p.AjouteVraiChamps(etudedemo::Nombre(QStringLiteral("Age"), 0, 99, 0, 2));
        auto rappel = etudedemo::Nombre(QStringLiteral("Vous avez #2 ans, #A2 ?"), 0, 9, 0, 1);
        rappel->SetInfSt(QStringLiteral("Age donné : #2"));
        p.AjouteVraiChamps(std::move(rappel));
        p.sauvegarde(TvultarParam::VersionCourante);
        TvultarParam lu;
        TvultarSaisie s;
        lu.SetNom(base);
        lu.SetEstOuvert(true);
        s.SetParam(&lu);
        s.SetExtension(QStringLiteral("S001"));
        QFile::remove(base + QStringLiteral(".S001"));
        ASSERT_TRUE(s.Fabrique());
    }
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, base + QStringLiteral(".S001"), 0, false, 0));
    EXPECT_EQ(f.LignesTitre(3), QStringList{QStringLiteral("Vous avez #2 ans, #A2 ?")});
    EXPECT_EQ(f.InformationQuestionDV(3), QStringLiteral("Age donné : #2"));
}
