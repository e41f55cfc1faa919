// The paper form of a study converted from its classic questionnaire prints
// an answer's jump ("Non (Aller à n)") and a question's own jump ("Aller à
// la question n", "Aller à la fin") as the number the form gives the
// question jumped to: the document's number of its element, whatever the
// questionnaire holds before it that the document numbers otherwise (an
// identifier, a closed question and a "{LINK}"), and whatever numbering a
// document made before its references were translated holds its jumps in.
// Its reader files name each page's questions as data entry reads the
// sheets: by the classic file's numbers, an identifier kept in its place.
#include "dessinsessai.h"

#include "paper/drawings/tomr_gafils.h"
#include "paper/drawings/tomr_gquestion.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/toptiondocomr.h"
#include "platform/scripteddialogs.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "survey/document/tldvnode.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

namespace {

std::unique_ptr<TvultarQuali> Ferme(const QString& titre)
{
    auto q = New<TvultarQuali>();
    q->FTitre.Add(titre);
    q->FReponses.Add(QStringLiteral("Oui"));
    q->FReponses.Add(QStringLiteral("Non"));
    q->NbrRep = 1;
    return q;
}

TEST(SautsConvertis, TheJumpPrintedNamesTheQuestionJumpedTo)
{
    EnregistreDessins();
    ScriptedMessageBoxes boites;
    const struct
    {
        const char* nom;
        bool identifiant;
    } formes[] = {{"an identifier first", true}, {"a closed question and a {LINK} first", false}};
    for (const auto& forme : formes) {
        SCOPED_TRACE(forme.nom);
        QTemporaryDir dir;
        const QString fichier = dir.filePath(QStringLiteral("ETUDE.P"));
        {
            TvultarParam p;
            p.SetNom(fichier);
            p.SetExtension(QStringLiteral("P"));
            p.SetGereStx(true);
            if (forme.identifiant) {
                auto id = New<TVultarGUID>();
                id->FTitre.Add(QStringLiteral("Identifiant"));
                p.AjouteVraiChamps(std::move(id));
            } else {
                p.AjouteVraiChamps(Ferme(QStringLiteral("Couleur")));
                auto lien = New<TvultarTexte>();
                lien->FTitre.Add(QStringLiteral("{LINK}"));
                lien->NbrRep = 1;
                lien->Champ = 10;
                p.AjouteVraiChamps(std::move(lien));
            }
            // Its "Non" goes to Fin: screen 4 of data entry either way.
            auto fume = Ferme(QStringLiteral("Fume"));
            fume->ChemineR.resize(2);
            fume->ChemineR[1].push_back(Tchemine{4, ' '});
            p.AjouteVraiChamps(std::move(fume));
            auto age = New<TvultarQuanti>();
            age->FTitre.Add(QStringLiteral("Age"));
            p.AjouteVraiChamps(std::move(age));
            p.AjouteVraiChamps(Ferme(QStringLiteral("Fin")));
            p.sauvegarde(TvultarParam::VersionCourante);
        }
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadVultar(fichier));
        TDVQuali* fume = nullptr;
        qint32 fin = 0;
        for (int i = 0; i < doc.Count() - 1; ++i) {
            TObjetDV* e = doc.GetObjetDV(i);
            if (e->Libelle() == QStringLiteral("Fume"))
                fume = dynamic_cast<TDVQuali*>(e);
            if (e->Libelle() == QStringLiteral("Fin"))
                fin = e->NoVulQuestion();
        }
        ASSERT_NE(fume, nullptr);
        ASSERT_GT(fin, 0);
        TPropAppliOMRQuali* jeu = JeuQuali(*fume);
        ASSERT_NE(jeu, nullptr);
        jeu->AfficherBranchement = true;
        jeu->TitreAllerA = QStringLiteral("Aller à");
        EXPECT_EQ(jeu->GetReponsesTraduites(),
                  (QStringList{QStringLiteral("Oui"), QStringLiteral("Non (Aller à %1)").arg(fin)}));
    }
}

// Identifiant (no element), Fume (its own jump to `saut`: a screen of data
// entry, 2000 for the end), Age, Fin.
void EcritEtudeSautQuestion(const QString& fichier, quint16 saut)
{
    TvultarParam p;
    p.SetNom(fichier);
    p.SetExtension(QStringLiteral("P"));
    p.SetGereStx(true);
    auto id = New<TVultarGUID>();
    id->FTitre.Add(QStringLiteral("Identifiant"));
    p.AjouteVraiChamps(std::move(id));
    auto fume = Ferme(QStringLiteral("Fume"));
    fume->ChemineQ.push_back(Tchemine{saut, ' '});
    p.AjouteVraiChamps(std::move(fume));
    auto age = New<TvultarQuanti>();
    age->FTitre.Add(QStringLiteral("Age"));
    p.AjouteVraiChamps(std::move(age));
    p.AjouteVraiChamps(Ferme(QStringLiteral("Fin")));
    p.sauvegarde(TvultarParam::VersionCourante);
}

TObjetDV* ElementTitre(TLDVNode& doc, const QString& titre)
{
    for (int i = 0; i < doc.Count() - 1; ++i)
        if (!doc.GetObjetDV(i)->Parent() && doc.GetObjetDV(i)->Libelle() == titre)
            return doc.GetObjetDV(i);
    return nullptr;
}

TEST(SautsConvertis, TheQuestionsOwnJumpPrintedNamesTheQuestionJumpedTo)
{
    EnregistreDessins();
    ScriptedMessageBoxes boites;
    const struct
    {
        const char* nom;
        quint16 saut;       // as the questionnaire holds it
        bool ancien;        // a document holding its jumps as the questionnaire counted them
        const char* cible;  // the question named, null for the end
    } cas[] = {
        {"to a question after an identifier", 4, false, "Fin"},
        {"to the end", 2000, false, nullptr},
        {"held as the questionnaire counted it", 4, true, "Fin"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dir;
        const QString fichier = dir.filePath(QStringLiteral("ETUDE.P"));
        EcritEtudeSautQuestion(fichier, c.saut);
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadVultar(fichier));
        auto* fume = dynamic_cast<TDVQuali*>(ElementTitre(doc, QStringLiteral("Fume")));
        ASSERT_NE(fume, nullptr);
        if (c.ancien) {
            // As a document converted before its references were translated
            // holds them.
            doc.SetReferencesDocument(false);
            fume->SetBranchement(c.saut);
        }
        TPropAppliOMRQuali* jeu = JeuQuali(*fume);
        ASSERT_NE(jeu, nullptr);
        jeu->AfficherBranchement = true;
        auto page = PageA4();
        auto* dessin = dynamic_cast<TOMR_GAFils*>(jeu->GetDessin(page.get(), 0));
        ASSERT_NE(dessin, nullptr);
        const TCustomOMR* texte = dessin->Annexe(TAnnexeDessin::Branchement);
        ASSERT_NE(texte, nullptr);
        const QString attendu =
            c.cible ? QStringLiteral("Aller à la question %1")
                          .arg(ElementTitre(doc, QString::fromUtf8(c.cible))->NoVulQuestion())
                    : QStringLiteral("Aller à la fin");
        EXPECT_EQ(texte->TheText().toStdString(), attendu.toStdString());
    }
}

// A document made before its references were translated holds its jumps
// as its classic questionnaire counts them: each printed jump is read
// through that questionnaire, read from its file and paired with the
// document once for all the jumps of the form, and read again once the
// file changed.
TEST(SautsConvertis, TheQuestionnaireAnOldDocumentGoesWithIsReadOncePerChangeOfItsFile)
{
    EnregistreDessins();
    ScriptedMessageBoxes boites;
    QTemporaryDir dir;
    const QString fichier = dir.filePath(QStringLiteral("ETUDE.P"));
    const qint32 nombre = 10;
    // Identifiants, Q1 to Q10 whose "Non" goes to Fin, Fin.
    const auto ecrit = [&](int identifiants, const QDateTime& date) {
        TvultarParam p;
        p.SetNom(fichier);
        p.SetExtension(QStringLiteral("P"));
        p.SetGereStx(true);
        for (int i = 0; i < identifiants; ++i) {
            auto id = New<TVultarGUID>();
            id->FTitre.Add(QStringLiteral("Identifiant %1").arg(i + 1));
            p.AjouteVraiChamps(std::move(id));
        }
        for (qint32 k = 1; k <= nombre; ++k) {
            auto q = Ferme(QStringLiteral("Q%1").arg(k));
            q->ChemineR.resize(2);
            q->ChemineR[1].push_back(Tchemine{quint16(identifiants + nombre + 1), ' '});
            p.AjouteVraiChamps(std::move(q));
        }
        p.AjouteVraiChamps(Ferme(QStringLiteral("Fin")));
        p.sauvegarde(TvultarParam::VersionCourante);
        // A file written a while ago: one just written may change again
        // within its clock's tick, and is read again at every jump.
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(date, QFileDevice::FileModificationTime));
    };
    ecrit(1, QDateTime::currentDateTime().addSecs(-3600));
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(fichier));
    // As a document converted before its references were translated holds
    // them: Fin is screen 12 of data entry.
    doc.SetReferencesDocument(false);
    std::vector<TDVQuali*> questions;
    for (qint32 k = 1; k <= nombre; ++k) {
        auto* q = dynamic_cast<TDVQuali*>(ElementTitre(doc, QStringLiteral("Q%1").arg(k)));
        ASSERT_NE(q, nullptr);
        q->Fils(1)->SetBranchement(nombre + 2);
        TPropAppliOMRQuali* jeu = JeuQuali(*q);
        ASSERT_NE(jeu, nullptr);
        jeu->AfficherBranchement = true;
        jeu->TitreAllerA = QStringLiteral("Aller à");
        questions.push_back(q);
    }
    const qint32 fin = ElementTitre(doc, QStringLiteral("Fin"))->NoVulQuestion();
    const auto imprime = [&](const QString& attendu) {
        const qint64 avant = doc.TraductionsFaites();
        for (TDVQuali* q : questions)
            EXPECT_EQ(JeuQuali(*q)->GetReponsesTraduites().value(1).toStdString(), attendu.toStdString())
                << q->Libelle().toStdString();
        return doc.TraductionsFaites() - avant;
    };
    EXPECT_EQ(imprime(QStringLiteral("Non (Aller à %1)").arg(fin)), 1);
    EXPECT_EQ(imprime(QStringLiteral("Non (Aller à %1)").arg(fin)), 0) << "printed again, read again";

    // The file now holds a second identifier: screen 12 is Q10.
    ecrit(2, QDateTime::currentDateTime().addSecs(-1800));
    EXPECT_EQ(imprime(QStringLiteral("Non (Aller à %1)").arg(questions.back()->NoVulQuestion())), 1);
}

// A drawing standing for an element, as the reader files list them.
class TDessinElementEssai : public TCustomOMR
{
public:
    DECLARE_CLASS_NAME(TDessinElementEssai, TCustomOMR)
    using TCustomOMR::TCustomOMR;
    QString DonneAUR1() override { return QStringLiteral("FIELDXY 0 1 5 37 1 1 @ FF VER RIGHT 0 0 1 3 1|TABLEA @,*\u00A4123"); }
    QString DonneMAX() override { return QStringLiteral(" S1(3,5,7,1) "); }
};

TEST(SautsConvertis, TheReaderFilesNameTheQuestionsAsDataEntryNumbersThem)
{
    EnregistreDessins();
    ScriptedMessageBoxes boites;
    QTemporaryDir dir;
    const QString fichier = dir.filePath(QStringLiteral("ETUDE.P"));
    EcritEtudeSautQuestion(fichier, 4);
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(fichier));
    doc.SetFichier(dir.filePath(QStringLiteral("ETUDE.fge")));
    auto* omr = dynamic_cast<TOptionDocOMR*>(doc.ParametresOMR());
    ASSERT_NE(omr, nullptr);
    TGPageListConception pages{QDir::tempPath()};
    omr->ConteneurDesPages = &pages;
    omr->OptionsOMR().RectoVerso = false;
    pages.SetRectoVerso(false);
    // Fume on the first page, Age and Fin on the second.
    const QStringList parPage[] = {{QStringLiteral("Fume")}, {QStringLiteral("Age"), QStringLiteral("Fin")}};
    for (qint32 p = 0; p < 2; ++p) {
        pages.AddPage(false, false, false);
        TPageAvecPb* page = pages.DonnePageIdx(p);
        for (const QString& titre : parPage[p]) {
            auto* d = CreeOMR<TDessinElementEssai>(page).release();
            d->SetHaut(page->MargeHaut());
            d->SetGauche(page->MargeGauche());
            d->SetObjSaisie(ElementTitre(doc, titre));
            page->AjouteEnfant(d);
        }
    }
    const auto lignes = [&](const QString& extension) {
        QFile f(dir.filePath(QStringLiteral("ETUDE") + extension));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << extension.toStdString();
        QList<QByteArray> l = f.readAll().split('\n');
        for (QByteArray& x : l)
            if (x.endsWith('\r'))
                x.chop(1);
        return l;
    };
    // Data entry numbers Identifiant 1, Fume 2, Age 3, Fin 4.
    omr->GenereAUR(&pages, false);
    const QList<QByteArray> aur = lignes(QStringLiteral(".AUR"));
    const qsizetype fin = aur.indexOf("@MARLOW FIELD");
    ASSERT_GT(fin, 0);
    EXPECT_EQ(aur.mid(fin + 1, 4), (QList<QByteArray>{"2", "3", "4", "5"}));
    omr->GenereMAX(&pages, false);
    QList<QByteArray> questions;
    for (const QByteArray& l : lignes(QStringLiteral(".MAX")))
        if (l.startsWith(";1=") || l.startsWith(";2="))
            questions << l.left(l.indexOf(';', 1));
    EXPECT_EQ(questions, (QList<QByteArray>{";1=2", ";2=3", ";2=4"}));
}

} // namespace
