// The records an entry wrote into a sub-questionnaire follow its key, and
// only while they hold what it wrote: a record changed meanwhile elsewhere
// is left as it is.
#include "entry/options/lignesssquestionnaire.h"
#include "platform/tobject.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/tvultarsaisie.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

namespace {

// The members' study: a key variable, then a first name; three members.
class LignesSsQuestionnaire : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        nom = dir.filePath(QStringLiteral("MEMBRES"));
        {
            TvultarParam p;
            p.SetNom(nom);
            auto clef = New<TvultarVarClef>();
            clef->FTitre.Add(QStringLiteral("Clé"));
            p.AjouteVraiChamps(std::move(clef));
            auto prenom = New<TvultarTexte>();
            prenom->FTitre.Add(QStringLiteral("Prénom"));
            prenom->NbrRep = 1;
            prenom->Champ = 20;
            p.AjouteVraiChamps(std::move(prenom));
            p.sauvegarde(21);
        }
        for (const auto& [cle, prenom] : {std::pair{7, "Léa"}, {7, "Paul"}, {7, "Jean"}})
            Ecrit(-1, QStringLiteral("FOYER.S01"), cle, QString::fromUtf8(prenom));
        groupe.Questionnaire = nom;
        groupe.Extension = QStringLiteral("S001");
        groupe.NomCourt = QStringLiteral("FOYER.S01");
    }

    // Writes a member at `place` (appended when -1).
    void Ecrit(qint32 place, const QString& nomCourt, qint32 cle, const QString& prenom)
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetReadOnly(false);
        s.SetOuvert(true);
        ASSERT_TRUE(s.Ouvert());
        auto* clef = dynamic_cast<TvultarVarClef*>(p.GetQuestion(1));
        clef->rep.Nom = nomCourt;
        clef->rep.Individu = cle;
        clef->SetTypeRep(1);
        p.GetQuestion(2)->SetString(prenom);
        s.Enregistrer(place);
    }
    // Each member as "short name/key/first name".
    QStringList Membres()
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetOuvert(true);
        QStringList l;
        for (qint32 i = 1; i <= s.NbIndividus(); ++i) {
            s.SetIndividu(i);
            const auto* clef = dynamic_cast<TvultarVarClef*>(p.GetQuestion(1));
            l << QStringLiteral("%1/%2/%3")
                     .arg(clef->rep.Nom)
                     .arg(clef->rep.Individu)
                     .arg(p.GetQuestion(2)->GetAsString());
        }
        return l;
    }

    QTemporaryDir dir;
    QString nom;
    TLignesSsQuestionnaire::TGroupe groupe;
};

TEST_F(LignesSsQuestionnaire, SeulsLesEnregistrementsTelsQueLaSaisieLesAEcritsSuivent)
{
    TLignesSsQuestionnaire lignes;
    lignes.Note(groupe, 2, 7, true);
    lignes.Note(groupe, 3, 7, true);
    lignes.Note(groupe, 9, 7, true); // beyond the file
    // Record 1 was a stored respondent's: rewritten, it is not followed.
    lignes.Note(groupe, 1, 7, false);
    // Another station gave record 3 to another household meanwhile.
    Ecrit(3, QStringLiteral("FOYER.S01"), 5, QStringLiteral("Jean"));

    qint32 cle = 0;
    const auto lit = [&](qint32 q) {
        EXPECT_EQ(q, groupe.QuestionCle);
        return cle;
    };
    // A key without a value moves nothing; what stays apart is named.
    lignes.Suit(0, lit);
    EXPECT_EQ(Membres(), (QStringList{QStringLiteral("FOYER.S01/7/Léa"), QStringLiteral("FOYER.S01/7/Paul"),
                                      QStringLiteral("FOYER.S01/5/Jean")}));
    EXPECT_EQ(lignes.Decales(0, lit).size(), 1);

    cle = 8;
    lignes.Suit(0, lit);
    EXPECT_EQ(Membres(), (QStringList{QStringLiteral("FOYER.S01/7/Léa"), QStringLiteral("FOYER.S01/8/Paul"),
                                      QStringLiteral("FOYER.S01/5/Jean")}));
    EXPECT_TRUE(lignes.Decales(0, lit).isEmpty());
    ASSERT_EQ(lignes.Groupes().size(), 1u);
    EXPECT_EQ(lignes.Groupes()[0].Lignes.size(), 1) << "only record 2 is still followed";

    // Groups of another level are not this record's.
    cle = 4;
    lignes.Suit(1, lit);
    EXPECT_EQ(Membres().at(1), QStringLiteral("FOYER.S01/8/Paul"));

    EXPECT_EQ(lignes.Detache(),
              QStringList{
                  QStringLiteral("1 enregistrement(s) du sous-questionnaire MEMBRES (clé 8) ne sont plus "
                                 "rattachés à aucun individu ; ils restent dans le fichier MEMBRES.S001.")});
    EXPECT_EQ(Membres(), (QStringList{QStringLiteral("FOYER.S01/7/Léa"), QStringLiteral("FOYER.S01/-1/Paul"),
                                      QStringLiteral("FOYER.S01/5/Jean")}));
    EXPECT_TRUE(lignes.Vide());
}

// A level whose key is the members' key cell (pets: their number is the
// household's) follows the household with its members, whether the member
// they were entered under is stored or not yet: renumbered together, then
// detached together, and told for each file.
TEST_F(LignesSsQuestionnaire, UnNiveauQuiSuitLaCleDesMembresLesSuitDansLeMemeChangement)
{
    const QString animaux = dir.filePath(QStringLiteral("ANIMAUX"));
    {
        TvultarParam p;
        p.SetNom(animaux);
        p.AjouteVraiChamps(New<TvultarVarClef>());
        auto nomAnimal = New<TvultarTexte>();
        nomAnimal->FTitre.Add(QStringLiteral("Nom"));
        nomAnimal->NbrRep = 1;
        nomAnimal->Champ = 20;
        p.AjouteVraiChamps(std::move(nomAnimal));
        p.sauvegarde(21);
    }
    const auto animal = [&](qint32 cle, const QString& nomAnimal) {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(animaux);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetReadOnly(false);
        auto* clef = dynamic_cast<TvultarVarClef*>(p.GetQuestion(1));
        clef->rep.Nom = QStringLiteral("MEMBRES.S01");
        clef->rep.Individu = cle;
        clef->SetTypeRep(1);
        p.GetQuestion(2)->SetString(nomAnimal);
        ASSERT_TRUE(s.AjouterIndividuCourant());
    };
    const auto lesAnimaux = [&] {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(animaux);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetOuvert(true);
        QStringList l;
        for (qint32 i = 1; i <= s.NbIndividus(); ++i) {
            s.SetIndividu(i);
            l << QStringLiteral("%1/%2")
                     .arg(dynamic_cast<TvultarVarClef*>(p.GetQuestion(1))->rep.Individu)
                     .arg(p.GetQuestion(2)->GetAsString());
        }
        return l;
    };
    groupe.Enveloppe = dir.filePath(QStringLiteral("FOYER"));
    TLignesSsQuestionnaire::TGroupe g2;
    g2.Questionnaire = animaux;
    g2.Extension = QStringLiteral("S001");
    g2.NomCourt = QStringLiteral("MEMBRES.S01");
    g2.Enveloppe = nom;
    g2.Niveau = 1;
    g2.QuestionCle = 1;
    animal(7, QStringLiteral("Rex"));   // Paul's
    animal(7, QStringLiteral("Félix")); // Léa's
    animal(5, QStringLiteral("Autre")); // another household's

    // As the window notes them: a member's pets as they are stored, then
    // the member once stored, then its level's notes are done with.
    TLignesSsQuestionnaire lignes;
    lignes.Note(g2, 1, 7, true);
    EXPECT_TRUE(lignes.Note(groupe, 2, 7, true));
    lignes.Oublie(1, true);
    lignes.Note(g2, 2, 7, true);
    EXPECT_TRUE(lignes.Note(groupe, 1, 7, true));
    lignes.Oublie(1, true);
    // Those of a member not followed (a stored household's) are not kept.
    TLignesSsQuestionnaire autres;
    autres.Note(g2, 3, 5, true);
    EXPECT_FALSE(autres.Note(groupe, 3, 5, false));
    autres.Oublie(1, false);
    EXPECT_TRUE(autres.Vide());
    lignes.Suit(0, [](qint32) { return 8; });
    EXPECT_EQ(Membres(), (QStringList{QStringLiteral("FOYER.S01/8/Léa"), QStringLiteral("FOYER.S01/8/Paul"),
                                      QStringLiteral("FOYER.S01/7/Jean")}));
    EXPECT_EQ(lesAnimaux(),
              (QStringList{QStringLiteral("8/Rex"), QStringLiteral("8/Félix"), QStringLiteral("5/Autre")}));
    EXPECT_EQ(lignes.Detache(),
              (QStringList{QStringLiteral("2 enregistrement(s) du sous-questionnaire MEMBRES (clé 8) ne sont "
                                          "plus rattachés à aucun individu ; ils restent dans le fichier "
                                          "MEMBRES.S001."),
                           QStringLiteral("2 enregistrement(s) du sous-questionnaire ANIMAUX (clé 8) ne sont "
                                          "plus rattachés à aucun individu ; ils restent dans le fichier "
                                          "ANIMAUX.S001.")}));
    EXPECT_EQ(lesAnimaux(),
              (QStringList{QStringLiteral("-1/Rex"), QStringLiteral("-1/Félix"), QStringLiteral("5/Autre")}));
    // Each change left no intent behind.
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.mvt")}, QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
