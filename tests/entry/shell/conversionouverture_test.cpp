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
#include "survey/document/tldvnode.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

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

// Every title and information text the window shows reads the questions it
// quotes through the translation between the questionnaire's screens and
// the document's numbers. It is made once when the first is read and kept
// while neither side changes: the opening of a converted study and a
// respondent entered by keys make it once, and not at all when no title
// quotes a question.
TEST_F(ConversionOuverture, TheTranslationIsMadeOncePerChangeNotPerReference)
{
    struct Cas
    {
        const char* nom;
        bool citations;
        qint64 faites;
    };
    const Cas cas[] = {{"titles quoting answers", true, 1}, {"titles quoting nothing", false, 0}};
    // An identifier (screen 1, no element), then numbers at screens 2 to
    // 31, each from the third quoting the one before it.
    const qint32 nombres = 30;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        base = QDir(Chemin(QString::fromLatin1(c.nom))).filePath(QStringLiteral("SUITE"));
        QDir().mkpath(QFileInfo(base).absolutePath());
        {
            TvultarParam p;
            p.SetNom(base);
            p.SetGereStx(true);
            p.SetFichierStx(true);
            auto identifiant = New<TVultarGUID>();
            identifiant->FTitre.Add(QStringLiteral("Identifiant"));
            p.AjouteVraiChamps(std::move(identifiant));
            for (qint32 ecran = 2; ecran <= nombres + 1; ++ecran) {
                const bool cite = c.citations && ecran >= 3;
                auto q = etudedemo::Nombre(
                    cite ? QStringLiteral("Question %1, après #%2").arg(ecran).arg(ecran - 1)
                         : QStringLiteral("Question %1").arg(ecran),
                    0, 99, 0, 2);
                q->SetInfSt(cite ? QStringLiteral("Rappel : #%1").arg(ecran - 1) : QStringLiteral("Rappel"));
                p.AjouteVraiChamps(std::move(q));
            }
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
        ASSERT_NE(f.LaListeDeNode(), nullptr);
        f.VisuFiche = false;
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
        EXPECT_EQ(f.LaListeDeNode()->TraductionsFaites(), c.faites) << "at the opening";
        const qint32 premiere = f.Question(); // past the identifier, which fills itself

        const qint32 derniere = nombres + 1;
        for (int pas = 0; pas < 3 * derniere && f.Saisie()->NombreIndividu() == 0; ++pas) {
            f.TimeSafe = 0;
            if (f.Question() == derniere)
                boites.Answer(IDYES); // "Souhaitez-vous sauvegarder ce questionnaire ?"
            if (!f.Edit1->isVisible()) {
                QTest::keyClick(f.focusWidget() ? f.focusWidget() : &f, Qt::Key_PageDown);
                continue;
            }
            f.Edit1->setText(QString::number(f.Question()));
            QTest::keyClick(f.Edit1, Qt::Key_Return);
        }
        ASSERT_EQ(f.Saisie()->NombreIndividu(), 1) << boites.Texts().join(u'|').toStdString();
        EXPECT_EQ(f.Question(), premiere) << "the next respondent starts";
        EXPECT_EQ(f.LaListeDeNode()->TraductionsFaites(), c.faites) << "after a respondent";
        // What it read is the study's own numbering again.
        if (c.citations) {
            EXPECT_EQ(f.LignesTitre(derniere),
                      QStringList{QStringLiteral("Question %1, après #%2").arg(derniere).arg(derniere - 1)});
            EXPECT_EQ(f.InformationQuestionDV(derniere), QStringLiteral("Rappel : #%1").arg(derniere - 1));
        }
    }
}
