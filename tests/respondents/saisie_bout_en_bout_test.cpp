// The whole chain for one study on disk: a questionnaire file written and
// read back, respondents entered through the question objects while the
// route and the computed questions are followed, stored, read back and
// corrected in place.
#include "support/golden.h"

#include "platform/tobject.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardata.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarlistmetadata.h"
#include "questionnaire/tvultarmemotext.h"
#include "questionnaire/tvultarmetadatadefine.h"
#include "questionnaire/tvultarmetadataitem.h"
#include "questionnaire/tvultarmetadataobject.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarobjinterne.h"
#include "respondents/tvultarobjinternemetadatas.h"
#include "respondents/tvultarsaisie.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Leaves of formulas are the questionnaire's variables ("V2").
void Variables(TvultarParam* p, const QString& reste, double& valeur)
{
    valeur = p->TraducR(reste);
}

// The formula leaves and the makers of the side stores, for one test.
struct Moteur
{
    Moteur()
    {
        TvultarParam::SetFonctionsFormule(&Variables);
        RegisterObjInterneClasses();
    }
    ~Moteur()
    {
        TvultarParam::SetFonctionsFormule(nullptr);
        TvultarParam::SetFabriquesObjInterne(nullptr, nullptr);
    }
};

// Nom (text), Age (numeric), Sexe (closed), Loisirs (closed, up to 3
// answers), Naissance (date), Mois (computed: the age in months), Remarque
// (memo text, kept in the memo store) and, in the stream layout, Mesures (a
// metadata list of an integer and a text, kept in the metadata store).
void Construit(TvultarParam& p, quint8 version)
{
    p.SetAutoCreateFichierExterne(false);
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

    auto remarque = New<TVultarMemoText>();
    remarque->NbrRep = 1;
    remarque->Champ = 200;
    remarque->FTitre.Add(QStringLiteral("Remarque"));
    p.AjouteVraiChamps(std::move(remarque));

    if (version >= 23) {
        auto liste = New<TVultarListMetaData>();
        liste->FTitre.Add(QStringLiteral("Mesures"));
        TVultarListMetaDataItems& declares = liste->DatasDefinition().Datas();
        declares.Add()->SetTypeData(VultarDataType::Entier);
        TVultarMetaDataItem* texte = declares.Add();
        texte->SetTypeData(VultarDataType::TexteLibre);
        texte->SetTailleData(40);
        p.AjouteVraiChamps(std::move(liste));
    }
}

qint32 NbQuestionsVersion(quint8 version)
{
    return version >= 23 ? 8 : 7;
}

// The study's questionnaire read from its file, its side stores open in the
// data file's mode, and the data file opened.
void Ouvre(TvultarParam& p, TvultarSaisie& s, const QString& nom, bool ecriture)
{
    p.SetNom(nom);
    p.SetEstOuvert(true);
    ASSERT_TRUE(p.EstOuvert());
    auto* memo = dynamic_cast<TVultarObjInterne*>(p.GetObjMemoText());
    ASSERT_NE(memo, nullptr);
    auto* meta = p.Version() >= 23 ? dynamic_cast<TVultarObjInterneMetaDatas*>(p.GetObjMetaDatas()) : nullptr;
    if (ecriture && !QFile::exists(nom + QStringLiteral(".pidx")))
        memo->CreerFichier();
    if (meta && ecriture && !QFile::exists(nom + QStringLiteral(".pmdx")))
        meta->CreerFichier();
    memo->Open();
    if (meta)
        meta->Open();
    s.SetParam(&p);
    s.SetReadOnly(!ecriture);
    // The data file passes its mode on to the stores.
    memo->SetReadOnly(!ecriture);
    if (meta)
        meta->SetReadOnly(!ecriture);
    s.SetOuvert(true);
    ASSERT_TRUE(s.Ouvert()) << s.ErreurOpen;
}

// The metadata list's values as one text.
QString Mesures(TvultarParam& p)
{
    if (p.Version() < 23)
        return QString();
    auto& liste = dynamic_cast<TVultarListMetaData&>(*p.GetQuestion(8));
    QStringList textes;
    TVultarListMetaDataItems& valeurs = liste.QuestionData()->DataList();
    for (qint32 i = 0; i < liste.DataCount(); ++i)
        textes << (i == 0 ? QString::number(valeurs.Items(i)->ValData()->AsInteger())
                          : valeurs.Items(i)->ValData()->AsString());
    return textes.join(QLatin1Char('|'));
}

struct Repondant
{
    QString nom, age, sexe;
    std::vector<qint32> loisirs;
    QString naissance;
    QString remarque;
    qint32 mesure;
};

// Walks the route from question 1 as an operator would, answering what the
// route shows, and returns the questions' texts as they stand before storing.
QStringList Saisit(TvultarParam& p, TvultarSaisie& s, const Repondant& r)
{
    const qint32 NbQuestions = NbQuestionsVersion(p.Version());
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
        case 7:
            texte = r.remarque;
            question->MetReponse(texte);
            break;
        case 8: {
            auto& liste = dynamic_cast<TVultarListMetaData&>(*question);
            liste.AddData(VultarDataType::Entier)->ValData()->SetAsInteger(r.mesure);
            liste.AddData(VultarDataType::TexteLibre, 40)
                ->ValData()
                ->SetAsString(r.nom + QStringLiteral(" mesuré"));
            break;
        }
        }
        q = s.QSuivante(q);
    }
    QStringList textes;
    for (qint32 i = 1; i <= NbQuestions; ++i)
        textes << p.GetQuestion(i)->GetAsString();
    textes << Mesures(p);
    return textes;
}

QByteArray Octets(const QString& fichier)
{
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void BoutEnBout(quint8 version)
{
    Moteur moteur;
    const qint32 NbQuestions = NbQuestionsVersion(version);
    QTemporaryDir dir;
    const QString nom = dir.filePath(QStringLiteral("ENQ"));
    {
        TvultarParam modele;
        modele.SetNom(nom);
        Construit(modele, version);
        modele.CreerBuffer();
        modele.sauvegarde(version);
    }

    const Repondant repondants[] = {
        {QStringLiteral("Dupont"),
         QStringLiteral("34"),
         QStringLiteral("Homme"),
         {2, 4},
         QStringLiteral("03/02/1990"),
         QStringLiteral("Répond volontiers, préfère être rappelé après dix-huit heures en semaine."),
         101},
        {QStringLiteral("Lefèvre"),
         QStringLiteral("52"),
         QStringLiteral("Femme"),
         {1},
         QStringLiteral("29/02/1972"),
         QStringLiteral("Remarque assez longue pour ne pas tenir dans la cellule de l'enregistrement."),
         102},
        {QStringLiteral("Petit"),
         QStringLiteral("15"),
         QStringLiteral("Femme"),
         {3},
         QStringLiteral("10/10/2009"),
         QStringLiteral("Mineure : questionnaire rempli avec un parent."),
         103},
    };
    QList<QStringList> saisis;
    qint64 t = 0;
    {
        TvultarParam p;
        TvultarSaisie s;
        ASSERT_NO_FATAL_FAILURE(Ouvre(p, s, nom, true)); // reads the questionnaire file, makes the data file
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
        TvultarSaisie s;
        ASSERT_NO_FATAL_FAILURE(Ouvre(p, s, nom, false));
        ASSERT_EQ(s.NbIndividus(), 3);
        for (int n : {2, 1, 3}) {
            SCOPED_TRACE(n);
            s.SetIndividu(n);
            for (qint32 i = 1; i <= NbQuestions; ++i)
                EXPECT_EQ(p.GetQuestion(i)->GetAsString(), saisis[n - 1].at(i - 1)) << "question " << i;
            EXPECT_EQ(Mesures(p), saisis[n - 1].last());
            // The memo text and the list values came back through the stores.
            EXPECT_EQ(p.GetQuestion(7)->GetAsString(), repondants[n - 1].remarque);
            if (version >= 23) {
                EXPECT_EQ(Mesures(p), QStringLiteral("%1|%2 mesuré").arg(100 + n).arg(repondants[n - 1].nom));
            }
        }
    }

    {
        TvultarParam p;
        TvultarSaisie s;
        ASSERT_NO_FATAL_FAILURE(Ouvre(p, s, nom, true));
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
