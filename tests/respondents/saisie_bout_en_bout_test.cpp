// The whole chain for one study on disk: a questionnaire file written and
// read back, respondents entered through the question objects while the
// route and the computed questions are followed, stored, read back and
// corrected in place.
#include "support/golden.h"

#include "platform/tobject.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Leaves of formulas are the questionnaire's variables ("V2").
void Variables(TvultarParam* p, const QString& reste, double& valeur)
{
    valeur = p->TraducR(reste);
}

struct FormulesParVariables
{
    FormulesParVariables() { TvultarParam::SetFonctionsFormule(&Variables); }
    ~FormulesParVariables() { TvultarParam::SetFonctionsFormule(nullptr); }
};

// Nom (text), Age (numeric), Sexe (closed), Loisirs (closed, up to 3
// answers), Naissance (date), Mois (computed: the age in months).
void Construit(TvultarParam& p)
{
    auto nom = New<TvultarTexte>();
    nom->NbrRep = 1;
    nom->Champ = 30;
    nom->FTitre.Add(QStringLiteral("Nom"));
    p.AjouteVraiChamps(std::move(nom));

    auto age = New<TvultarQuanti>();
    age->Min = 0;
    age->max = 120;
    age->NbrCar = 3;
    age->MajFormat();
    age->FTitre.Add(QStringLiteral("Age"));
    p.AjouteVraiChamps(std::move(age));

    auto sexe = New<TvultarQuali>();
    sexe->NbrRep = 1;
    sexe->FReponses.Add(QStringLiteral("Homme"));
    sexe->FReponses.Add(QStringLiteral("Femme"));
    sexe->FTitre.Add(QStringLiteral("Sexe"));
    p.AjouteVraiChamps(std::move(sexe));

    auto loisirs = New<TvultarQuali>();
    loisirs->NbrRep = 3;
    for (const char* l : {"Lecture", "Sport", "Musique", "Cinéma"})
        loisirs->FReponses.Add(QString::fromUtf8(l));
    loisirs->FTitre.Add(QStringLiteral("Loisirs"));
    p.AjouteVraiChamps(std::move(loisirs));

    auto naissance = New<TvultarDate>();
    naissance->FTitre.Add(QStringLiteral("Naissance"));
    p.AjouteVraiChamps(std::move(naissance));

    auto mois = New<TvultarCalcul>();
    mois->SetFormule(QStringLiteral("V2*12"));
    mois->FTitre.Add(QStringLiteral("Mois"));
    p.AjouteVraiChamps(std::move(mois));
}

struct Repondant
{
    QString nom, age, sexe;
    std::vector<qint32> loisirs;
    QString naissance;
};

constexpr qint32 NbQuestions = 6;

// Walks the route from question 1 as an operator would, answering what the
// route shows, and returns the questions' texts as they stand before storing.
QStringList Saisit(TvultarParam& p, TvultarSaisie& s, const Repondant& r)
{
    p.RAZTotal();
    s.Nouveau();
    qint32 q = 1;
    while (q >= 1 && q <= NbQuestions) {
        TVultarQuestion* question = p.GetQuestion(q);
        QString texte;
        switch (q) {
        case 1:
            texte = r.nom;
            question->MetReponse(texte);
            break;
        case 2:
            texte = r.age;
            question->MetReponse(texte);
            break;
        case 3:
            question->SetString(r.sexe);
            break;
        case 4:
            for (const qint32 code : r.loisirs)
                dynamic_cast<TvultarQuali&>(*question).AjouterRep(code);
            break;
        case 5:
            question->SetString(r.naissance);
            break;
        case 6:
            p.Calcul(q);
            break;
        }
        q = s.QSuivante(q);
    }
    QStringList textes;
    for (qint32 i = 1; i <= NbQuestions; ++i)
        textes << p.GetQuestion(i)->GetAsString();
    return textes;
}

QByteArray Octets(const QString& fichier)
{
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void BoutEnBout(quint8 version)
{
    FormulesParVariables formules;
    QTemporaryDir dir;
    const QString nom = dir.filePath(QStringLiteral("ENQ"));
    {
        TvultarParam modele;
        modele.SetNom(nom);
        Construit(modele);
        modele.CreerBuffer();
        modele.sauvegarde(version);
    }

    const Repondant repondants[] = {
        {QStringLiteral("Dupont"),
         QStringLiteral("34"),
         QStringLiteral("Homme"),
         {2, 4},
         QStringLiteral("03/02/1990")},
        {QStringLiteral("Lefèvre"),
         QStringLiteral("52"),
         QStringLiteral("Femme"),
         {1},
         QStringLiteral("29/02/1972")},
        {QStringLiteral("Petit"),
         QStringLiteral("15"),
         QStringLiteral("Femme"),
         {3},
         QStringLiteral("10/10/2009")},
    };
    QList<QStringList> saisis;
    qint64 t = 0;
    {
        TvultarParam p;
        p.SetNom(nom);
        TvultarSaisie s;
        s.SetParam(&p);
        s.SetReadOnly(false);
        s.SetOuvert(true); // reads the questionnaire file, makes the data file
        ASSERT_TRUE(s.Ouvert()) << s.ErreurOpen;
        ASSERT_EQ(p.Version(), version);
        ASSERT_EQ(p.NbQuestionsAffichage(), NbQuestions);
        t = p.TailleIndividu;
        // Minors are not asked about their hobbies.
        auto condition = std::make_unique<TStxConditionnel>();
        condition->Formule = QStringLiteral("Q2>17");
        condition->Suite = 4;
        p.AttacherStx(4, std::move(condition));

        for (const Repondant& r : repondants) {
            saisis << Saisit(p, s, r);
            s.Enregistrer(-1);
        }
        EXPECT_EQ(s.NbIndividus(), 3);
        s.SetOuvert(false);
    }
    // The route skipped the hobbies of the minor; the computed question
    // followed the age.
    EXPECT_EQ(saisis[2].at(3), QString());
    EXPECT_TRUE(saisis[0].at(3).contains(QStringLiteral("Sport"))) << saisis[0].at(3);
    EXPECT_TRUE(saisis[1].at(5).trimmed().startsWith(QStringLiteral("624"))) << saisis[1].at(5);

    const QString fichier = nom + QStringLiteral(".S01");
    const QByteArray stocke = Octets(fichier);
    ASSERT_EQ(stocke.size(), 255 + 3 * t);
    EXPECT_EQ(stocke.left(7) == "VULDATA", version >= 23);

    {
        TvultarParam p;
        p.SetNom(nom);
        TvultarSaisie s;
        s.SetParam(&p);
        s.SetOuvert(true);
        ASSERT_TRUE(s.Ouvert());
        ASSERT_EQ(s.NbIndividus(), 3);
        for (int n : {2, 1, 3}) {
            SCOPED_TRACE(n);
            s.SetIndividu(n);
            for (qint32 i = 1; i <= NbQuestions; ++i)
                EXPECT_EQ(p.GetQuestion(i)->GetAsString(), saisis[n - 1].at(i - 1)) << "question " << i;
        }
    }

    {
        TvultarParam p;
        p.SetNom(nom);
        TvultarSaisie s;
        s.SetParam(&p);
        s.SetReadOnly(false);
        s.SetOuvert(true);
        ASSERT_TRUE(s.Ouvert());
        s.SetIndividu(2);
        QString nouveau = QStringLiteral("Lefèvre-Martin");
        p.GetQuestion(1)->MetReponse(nouveau);
        s.Enregistrer(2);
        EXPECT_EQ(s.NbIndividus(), 3);
        s.SetIndividu(1);
        s.SetIndividu(2);
        EXPECT_EQ(p.GetQuestion(1)->GetAsString(), QStringLiteral("Lefèvre-Martin"));
        EXPECT_EQ(p.GetQuestion(2)->GetAsString(), saisis[1].at(1));
    }
    const QByteArray corrige = Octets(fichier);
    ASSERT_EQ(corrige.size(), stocke.size());
    EXPECT_TRUE(BytesEqual(stocke.left(255 + t), corrige.left(255 + t)));
    EXPECT_TRUE(BytesEqual(stocke.mid(255 + 2 * t), corrige.mid(255 + 2 * t)));
    EXPECT_NE(stocke.mid(255 + t, t), corrige.mid(255 + t, t));
}

} // namespace

TEST(SaisieBoutEnBout, Version21)
{
    BoutEnBout(21);
}

TEST(SaisieBoutEnBout, Version23)
{
    BoutEnBout(23);
}
