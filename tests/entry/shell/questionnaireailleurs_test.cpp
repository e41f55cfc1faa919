// A station types a respondent while the study's questions are rewritten on
// another station (a copy of this test program, support/enfants.h, saving
// the study's document with one more question): the store is refused in the
// operator's words, nothing written, the respondent still on screen. The
// study: Q1 "Nom" and Q2 "Ville", two texts of 20 characters; its data file
// holds no respondent yet, as before the fieldwork.
#include "fenetresfixture.h"

#include "entry/shell/tfoprinc.h"
#include "platform/scripteddialogs.h"
#include "platform/tobject.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"
#include "support/enfants.h"
#include "survey/document/tldvnode.h"
#include "survey/model/classesobjetsdv.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <string>

namespace {

struct EtudeVilles
{
    QString nom, donnees;

    explicit EtudeVilles(const QString& dossier)
    {
        nom = QDir(dossier).filePath(QStringLiteral("VILLES"));
        donnees = nom + QStringLiteral(".S001");
    }

    void Ecrit() const
    {
        TvultarParam p;
        p.SetNom(nom);
        for (const QString& titre : {QStringLiteral("Nom"), QStringLiteral("Ville")}) {
            auto t = New<TvultarTexte>();
            t->FTitre.Add(titre);
            t->NbrRep = 1;
            t->Champ = 20;
            p.AjouteVraiChamps(std::move(t));
        }
        p.sauvegarde(23);
        TvultarSaisie s;
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        EXPECT_TRUE(s.Fabrique()) << s.MotifRefus().toStdString();
    }
};

class QuestionnaireAilleurs : public FenetresTest
{
};

TEST_F(QuestionnaireAilleurs, LEnregistrementEstRefuseEtLIndividuReste)
{
    const QString dossier = Chemin(QStringLiteral("etude"));
    QDir().mkpath(dossier);
    const EtudeVilles etude(dossier);
    etude.Ecrit();
    const QByteArray vide = Lit(etude.donnees);
    ASSERT_FALSE(vide.isEmpty());

    TFoPrinc a;
    ASSERT_TRUE(a.Execute(nullptr, etude.donnees, 0, false, 0));
    a.VisuFiche = false;
    a.Classique1Execute();
    QApplication::setActiveWindow(&a);
    QTest::keyClicks(a.Edit1, QStringLiteral("Zoe"));
    QTest::keyClick(a.Edit1, Qt::Key_Return);
    ASSERT_EQ(a.Question(), 2);

    // B saves the study's document with a question inserted before "Ville".
    enfants::Enfant b(QStringLiteral("QuestionnaireAilleurs.Concepteur"), dossier);
    ASSERT_TRUE(b.Demarre());
    b.Lance(1);
    ASSERT_EQ(b.Issue(1).toStdString(), "");
    ASSERT_TRUE(b.Termine());

    ScriptedMessageBoxes boites;
    boites.Answer(IDYES);
    QApplication::setActiveWindow(&a);
    QTest::keyClicks(a.Edit1, QStringLiteral("Pau"));
    QTest::keyClick(a.Edit1, Qt::Key_Return);

    const QString textes = boites.Texts().join(u'|');
    ASSERT_FALSE(boites.Texts().isEmpty());
    const QString refus = boites.Texts().last();
    EXPECT_TRUE(
        refus.startsWith(QStringLiteral("L'individu n'a pas été enregistré : le questionnaire VILLES.P a "
                                        "été modifié sur un autre poste")))
        << textes.toStdString();
    EXPECT_TRUE(refus.contains(QStringLiteral("fermez l'étude et rouvrez-la"))) << textes.toStdString();
    // Nothing written: the data file still holds its header alone.
    EXPECT_EQ(Lit(etude.donnees), vide);
    // The respondent is still there, at its last question, to be noted.
    EXPECT_EQ(a.Question(), 2);
    EXPECT_EQ(a.Edit1->text().trimmed().toStdString(), "Pau");
    EXPECT_EQ(a.Param()->GetQuestion(1)->GetAsString().trimmed().toStdString(), "Zoe");
    a.SortieDirecte = true;
}

// Station B: the study's document saved with "Age" inserted before
// "Ville", in round 1.
TEST_F(QuestionnaireAilleurs, Concepteur)
{
    const QString dossier = enfants::Consigne();
    if (dossier.isEmpty())
        GTEST_SKIP() << "started by QuestionnaireAilleurs.LEnregistrementEstRefuseEtLIndividuReste only";
    const EtudeVilles etude(dossier);
    enfants::Boucle([&](int) -> QString {
        ScriptedMessageBoxes boites;
        TLDVNode doc;
        if (!doc.LoadVultar(etude.nom + QStringLiteral(".P")))
            return QStringLiteral("questionnaire not read");
        TObjetDV* ville = nullptr;
        for (int i = 0; i < doc.Count() - 1; ++i)
            if (doc.GetObjetDV(i)->Libelle().trimmed() == QStringLiteral("Ville"))
                ville = doc.GetObjetDV(i);
        if (!ville)
            return QStringLiteral("no question Ville");
        auto age = ClassesObjetsDV().Create(QStringLiteral("TDVQuanti"), &doc, QString());
        age->SetLibelle(QStringLiteral("Age"));
        doc.Insert(doc.IndexOfDVObjet(ville), std::move(age), 0);
        if (!doc.SaveToFile(etude.nom + QStringLiteral(".fge"), true, false))
            return QStringLiteral("not saved: ") + boites.Texts().join(u'|') + QDir(dossier).entryList(QDir::Files|QDir::Hidden).join(u',');
        return QString();
    });
}

} // namespace
