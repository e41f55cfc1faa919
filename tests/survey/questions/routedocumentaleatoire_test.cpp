// Studies that already hold respondents, made at random, go through the
// survey document and back to their classic file several times: whatever
// their questions, the record must stay the one the data file was written
// with, and nothing the study holds may be lost on the way.
//
// SAISIE_GRAINE sets the first seed and SAISIE_TOURS the number of studies
// (one seed each) for a larger sweep; SAISIE_ROUTE_DETAIL prints every
// difference found.
#include "platform/scripteddialogs.h"
#include "platform/tguid.h"
#include "questionnaire/tconstantesvultar.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarmemotext.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarprog.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "questionnaire/tvultarwidetext.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/questions/registrequestionsdv.h"
#include "support/tirage.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <random>

namespace {

// What the road must keep of one question.
struct VueQuestion
{
    QString classe;
    quint32 taille = 0;
    int nbrRep = -1;
    int champ = -1;
    int nbrCar = -1;
    QStringList titre, libelles, aide;
    QString guid;

    QStringList Ecarts(const VueQuestion& apres) const
    {
        QStringList ecarts;
        const auto compare = [&](const char* quoi, const auto& a, const auto& b) {
            if (!(a == b))
                ecarts.append(QString::fromLatin1(quoi));
        };
        compare("kind", classe, apres.classe);
        compare("cell width", taille, apres.taille);
        compare("NbrRep", nbrRep, apres.nbrRep);
        compare("Champ", champ, apres.champ);
        compare("NbrCar", nbrCar, apres.nbrCar);
        compare("labels", libelles, apres.libelles);
        compare("help lines", aide, apres.aide);
        compare("GUID", guid, apres.guid);
        return ecarts;
    }
};

struct VueEtude
{
    int version = 0;
    QList<VueQuestion> questions;
    quint32 tailleIndividu = 0;
    QStringList constantes;
    QList<QStringList> reponses; // one list per stored respondent
    QMap<QString, QByteArray> donnees;
};

std::unique_ptr<TvultarParam> OuvreQuestionnaire(const QString& chemin)
{
    auto prm = std::make_unique<TvultarParam>();
    prm->SetNom(chemin);
    prm->SetGereStx(true);
    prm->SetEstOuvert(true);
    return prm;
}

QByteArray Octets(const QString& fichier)
{
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The files the respondents live in: everything the study's folder held
// once the answers were stored, except the questionnaire's own files.
QStringList FichiersDonnees(const QString& dossier)
{
    QStringList fichiers;
    const QStringList questionnaire = {QStringLiteral("p"), QStringLiteral("stx"), QStringLiteral("qme"),
                                       QStringLiteral("cst")};
    for (const QFileInfo& f : QDir(dossier).entryInfoList(QDir::Files))
        if (!questionnaire.contains(f.suffix().toLower()))
            fichiers.append(f.absoluteFilePath());
    return fichiers;
}

VueEtude Lit(const QString& chemin, const QStringList& donnees)
{
    VueEtude vue;
    auto prm = OuvreQuestionnaire(chemin);
    if (!prm->EstOuvert())
        return vue;
    vue.version = prm->Version();
    for (qint32 n = 1; n <= prm->NBChamps(); ++n) {
        TVultarQuestion* q = prm->GetQuestion(n);
        VueQuestion v;
        v.classe = q->ClassName();
        v.taille = q->GetTailleQuestion();
        v.titre = q->FTitre.ToQStringList();
        v.libelles = q->FReponses.ToQStringList();
        v.aide = q->FenAide.ToQStringList();
        if (auto* quali = dynamic_cast<TvultarQuali*>(q))
            v.nbrRep = quali->NbrRep;
        if (auto* texte = dynamic_cast<TvultarTexte*>(q)) {
            v.nbrRep = texte->NbrRep;
            v.champ = texte->Champ;
        }
        if (auto* quanti = dynamic_cast<TvultarQuanti*>(q))
            v.nbrCar = quanti->NbrCar;
        // The old layout has no place for a question's GUID.
        if (prm->Version() >= 22)
            v.guid = q->GetIdQuestion().ToString();
        vue.questions.append(v);
    }
    vue.tailleIndividu = prm->TailleIndividu;
    vue.constantes = prm->GetConstantes().ToQStringList();

    TvultarSaisie saisie;
    saisie.SetParam(prm.get());
    saisie.SetReadOnly(true);
    saisie.SetOuvert(true);
    for (qint32 n = 1; n <= saisie.NbIndividus(); ++n) {
        saisie.SetIndividu(n);
        QStringList ligne;
        for (qint32 q = 1; q <= prm->NBChamps(); ++q)
            ligne.append(prm->GetQuestion(q)->GetAsString());
        vue.reponses.append(ligne);
    }
    saisie.SetOuvert(false);
    for (const QString& f : donnees)
        vue.donnees.insert(QFileInfo(f).fileName(), Octets(f));
    return vue;
}

// ---- random studies ------------------------------------------------------------------------

class Generateur
{
public:
    explicit Generateur(quint32 graine) : FAlea(graine) {}

    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(FAlea); }
    bool Pile(int pourcent = 50) { return Entre(1, 100) <= pourcent; }

    QString Mot(int longueur)
    {
        static const QString lettres = QStringLiteral("abcdeéfghijklmnopqrstuvwxyzAÀBCÇDE ");
        QString mot;
        for (int i = 0; i < longueur; ++i)
            mot.append(lettres.at(Entre(0, int(lettres.size()) - 1)));
        return mot.trimmed().isEmpty() ? QStringLiteral("x") : mot;
    }

    // Some questions carry help lines: they must come back.
    void Commun(TVultarQuestion& q, const QString& titre)
    {
        q.FTitre.Add(titre);
        if (Pile(30))
            for (int i = Entre(1, 3); i > 0; --i)
                q.FenAide.Add(Mot(Entre(3, 20)));
    }

    std::unique_ptr<TvultarQuali> Quali(int version, int n)
    {
        auto q = New<TvultarQuali>();
        Commun(*q, QStringLiteral("Choix %1").arg(n));
        int labels = Entre(2, 8);
        const int forme = Entre(1, 10);
        if (forme == 1) {
            // More labels than the document carries; from 256 on, codes of
            // the new layout take 4 bytes.
            labels = version > 22 ? Entre(251, 300) : Entre(251, 253);
        }
        for (int i = 1; i <= labels; ++i)
            q->FReponses.Add(QStringLiteral("R%1 %2").arg(i).arg(Mot(Entre(1, 6))));
        if (forme == 2 && labels >= 3) {
            // The same label twice, in another case.
            q->FReponses.Put(2, q->FReponses.Strings(0).toUpper());
        }
        if (forme == 3) {
            // A closed question the document turns into a transition.
            q->NbrRep = 0;
            q->Enrichie = q->rotation = q->classement = q->Ordonne = true;
        } else {
            q->NbrRep = quint8(Pile() ? 1 : Entre(2, qMin(labels, 5)));
        }
        return q;
    }

    std::unique_ptr<TvultarTexte> Texte(int version, const QString& titre)
    {
        auto q = New<TvultarTexte>();
        Commun(*q, titre);
        q->NbrRep = 1;
        q->Champ = Entre(1, 60);
        if (Pile(12))
            q->Champ = version > 22 ? Entre(255, 320) : 255;
        return q;
    }

    void Question(TvultarParam& prm, int version, int n)
    {
        const int genre = Entre(1, 15);
        switch (genre) {
        case 1:
        case 2:
            prm.AjouteVraiChamps(Quali(version, n));
            break;
        case 3: {
            auto q = New<TvultarQuanti>();
            Commun(*q, QStringLiteral("Nombre %1").arg(n));
            q->Min = 0;
            q->max = 100000;
            q->NbrCar = quint8(Entre(1, 9));
            q->Decimal = quint8(Entre(0, 2));
            q->MajFormat();
            prm.AjouteVraiChamps(std::move(q));
            break;
        }
        case 4:
            prm.AjouteVraiChamps(Texte(version, QStringLiteral("Texte %1").arg(n)));
            break;
        case 5: {
            // A run of linked text questions: one field on screen, several
            // cells in the record.
            prm.AjouteVraiChamps(Texte(version, QStringLiteral("Adresse %1").arg(n)));
            for (int i = Entre(1, 3); i > 0; --i) {
                auto lien = New<TvultarTexte>();
                lien->FTitre.Add(QStringLiteral("{LINK}"));
                lien->NbrRep = 1;
                lien->Champ = Entre(2, 30);
                prm.AjouteVraiChamps(std::move(lien));
            }
            break;
        }
        case 6: {
            auto q = New<TvultarDate>();
            Commun(*q, QStringLiteral("Date %1").arg(n));
            prm.AjouteVraiChamps(std::move(q));
            break;
        }
        case 7: {
            auto q = New<TvultarHeure>();
            Commun(*q, QStringLiteral("Heure %1").arg(n));
            prm.AjouteVraiChamps(std::move(q));
            break;
        }
        case 8: {
            auto q = New<TvultarCalcul>();
            Commun(*q, QStringLiteral("Calcul %1").arg(n));
            q->SetFormule(QStringLiteral("%1+1").arg(Entre(1, 9)));
            prm.AjouteVraiChamps(std::move(q));
            break;
        }
        case 9: {
            auto q = New<TVultarWideText>();
            Commun(*q, QStringLiteral("Large %1").arg(n));
            q->NbrRep = 1;
            q->Champ = Entre(1, 80);
            prm.AjouteVraiChamps(std::move(q));
            break;
        }
        case 10: {
            auto q = New<TVultarGUID>();
            Commun(*q, QStringLiteral("Identifiant %1").arg(n));
            prm.AjouteVraiChamps(std::move(q));
            break;
        }
        case 11: {
            auto q = New<TvultarVarClef>();
            Commun(*q, QStringLiteral("Clef %1").arg(n));
            prm.AjouteVraiChamps(std::move(q));
            break;
        }
        case 12: {
            auto q = New<TvultarProg>();
            Commun(*q, QStringLiteral("Programme %1").arg(n));
            prm.AjouteVraiChamps(std::move(q));
            break;
        }
        case 13: {
            auto q = New<TVultarMemoText>();
            Commun(*q, QStringLiteral("Memo %1").arg(n));
            q->NbrRep = 1;
            prm.AjouteVraiChamps(std::move(q));
            break;
        }
        default: {
            auto q = Texte(version, QStringLiteral("Nom %1").arg(n));
            // Several slots exist in the old layout only.
            if (version < 22 && Pile(30))
                q->NbrRep = quint8(Entre(2, 3));
            prm.AjouteVraiChamps(std::move(q));
            break;
        }
        }
    }

    // A random answer, or none.
    void Repond(TVultarQuestion& q)
    {
        if (Pile(15))
            return;
        if (auto* quali = dynamic_cast<TvultarQuali*>(&q)) {
            const int labels = quali->FReponses.Count();
            quali->SetString(QString::number(Entre(1, qMin(labels, 250))));
        } else if (auto* texte = dynamic_cast<TvultarTexte*>(&q)) {
            QString s = Mot(Entre(1, qMax(1, qMin(texte->Champ, 40))));
            texte->MetReponse(s);
        } else if (dynamic_cast<TvultarQuanti*>(&q)) {
            q.SetString(QString::number(Entre(0, 9999)));
        } else if (dynamic_cast<TvultarDate*>(&q)) {
            q.SetString(
                QStringLiteral("%1/%2/20%3").arg(Entre(10, 28)).arg(Entre(10, 12)).arg(Entre(10, 30)));
        } else if (dynamic_cast<TvultarHeure*>(&q)) {
            q.SetString(QStringLiteral("%1:%2").arg(Entre(10, 23)).arg(Entre(10, 59)));
        } else if (auto* guid = dynamic_cast<TVultarGUID*>(&q)) {
            guid->SetGUID(TGUID::NewGuid());
        } else if (dynamic_cast<TvultarVarClef*>(&q)) {
            q.SetString(QString::number(Entre(1, 500)));
        }
    }

    // Writes the study and its respondents into `chemin` (no extension).
    bool Etude(const QString& chemin, int version)
    {
        TvultarParam prm;
        prm.SetVersion(quint8(version));
        prm.SetNom(chemin);
        prm.SetGereStx(true);
        const int nombre = Entre(3, 9);
        for (int n = 1; n <= nombre; ++n)
            Question(prm, version, n);
        for (int i = Entre(0, 3); i > 0; --i)
            prm.GetConstantes().Add(QStringLiteral("C%1=%2").arg(i).arg(Mot(Entre(1, 10))));
        prm.SetStockeCSTInP(Pile());
        prm.sauvegarde(quint8(version));

        auto relu = OuvreQuestionnaire(chemin);
        if (!relu->EstOuvert())
            return false;
        TvultarSaisie saisie;
        saisie.SetParam(relu.get());
        saisie.SetReadOnly(false);
        saisie.SetOuvert(true);
        if (!saisie.Ouvert())
            return false;
        for (int r = Entre(2, 8); r > 0; --r) {
            relu->RAZTotal();
            for (qint32 q = 1; q <= relu->NBChamps(); ++q)
                Repond(*relu->GetQuestion(q));
            saisie.Enregistrer(-1);
        }
        saisie.SetOuvert(false);
        return true;
    }

private:
    std::mt19937 FAlea;
};

struct Bilan
{
    int etudes = 0, questions = 0, reponses = 0;
    QStringList ecarts;
};

void Compare(const VueEtude& avant, const VueEtude& apres, const QString& ou, Bilan& bilan)
{
    const auto ecart = [&](const QString& texte) { bilan.ecarts.append(ou + QStringLiteral(": ") + texte); };
    if (apres.version != avant.version)
        ecart(QStringLiteral("version %1 became %2").arg(avant.version).arg(apres.version));
    if (apres.questions.size() != avant.questions.size()) {
        ecart(
            QStringLiteral("%1 questions became %2").arg(avant.questions.size()).arg(apres.questions.size()));
    } else {
        for (qsizetype i = 0; i < avant.questions.size(); ++i) {
            const QStringList e = avant.questions.at(i).Ecarts(apres.questions.at(i));
            if (!e.isEmpty())
                ecart(QStringLiteral("question %1 (%2): %3")
                          .arg(i + 1)
                          .arg(avant.questions.at(i).classe, e.join(QStringLiteral(", "))));
            ++bilan.questions;
        }
    }
    if (apres.tailleIndividu != avant.tailleIndividu)
        ecart(QStringLiteral("record %1 became %2").arg(avant.tailleIndividu).arg(apres.tailleIndividu));
    if (apres.constantes != avant.constantes)
        ecart(QStringLiteral("constants %1 became %2")
                  .arg(avant.constantes.join(u'|'), apres.constantes.join(u'|')));
    if (apres.reponses.size() != avant.reponses.size()) {
        ecart(QStringLiteral("%1 respondents read as %2")
                  .arg(avant.reponses.size())
                  .arg(apres.reponses.size()));
    } else {
        for (qsizetype r = 0; r < avant.reponses.size(); ++r)
            for (qsizetype q = 0; q < avant.reponses.at(r).size(); ++q) {
                ++bilan.reponses;
                if (q >= apres.reponses.at(r).size() ||
                    apres.reponses.at(r).at(q) != avant.reponses.at(r).at(q)) {
                    ecart(QStringLiteral("respondent %1, question %2: \"%3\" read as \"%4\"")
                              .arg(r + 1)
                              .arg(q + 1)
                              .arg(avant.reponses.at(r).at(q),
                                   q < apres.reponses.at(r).size() ? apres.reponses.at(r).at(q) : QString()));
                    break;
                }
            }
    }
    if (apres.donnees != avant.donnees)
        ecart(QStringLiteral("data files changed"));
}

// One study through the road: converted and saved with its classic file,
// converted again from what was written, then the saved document opened
// in a later session and written once more.
void Route(quint64 graine, Bilan& bilan)
{
    Generateur alea(tirage::Germe32(graine));
    const int version = std::array{21, 22, 23}[size_t(alea.Entre(0, 2))];
    // Every save is synced to disk; in memory the sweep takes seconds.
    const QString memoire = QStringLiteral("/dev/shm");
    QTemporaryDir dir = QFileInfo(memoire).isWritable()
                            ? QTemporaryDir(memoire + QStringLiteral("/route-XXXXXX"))
                            : QTemporaryDir();
    const QString chemin = dir.filePath(QStringLiteral("ENQ"));
    const QString ou =
        QStringLiteral("%1 (version %2)").arg(QString::fromStdString(tirage::Rejoue(graine))).arg(version);
    if (!alea.Etude(chemin, version)) {
        bilan.ecarts.append(ou + QStringLiteral(": the study could not be written"));
        return;
    }
    ++bilan.etudes;
    const QStringList donnees = FichiersDonnees(dir.path());
    const VueEtude avant = Lit(chemin, donnees);
    if (avant.reponses.isEmpty()) {
        bilan.ecarts.append(ou + QStringLiteral(": no respondent stored"));
        return;
    }
    ScriptedMessageBoxes boites;
    const QString document = chemin + QStringLiteral(".fge");
    for (int passage = 1; passage <= 2; ++passage) {
        TLDVNode doc;
        if (!doc.LoadVultar(chemin + QStringLiteral(".P")) || !doc.Locked()) {
            bilan.ecarts.append(ou + QStringLiteral(": not converted as a locked study"));
            return;
        }
        doc.SaveToFile(document, false, false);
        doc.SaveToFile(document, true, false);
        Compare(avant, Lit(chemin, donnees), ou + QStringLiteral(", pass %1").arg(passage), bilan);
    }
    TLDVNode relu;
    if (relu.LoadFromFile(document, false, true)) {
        relu.SaveToFile(document, true, false);
        Compare(avant, Lit(chemin, donnees), ou + QStringLiteral(", saved document"), bilan);
    } else {
        bilan.ecarts.append(ou + QStringLiteral(": the saved document does not open"));
    }
    for (const QString& texte : boites.Texts())
        bilan.ecarts.append(ou + QStringLiteral(": message \"%1\"").arg(texte));
}

} // namespace

TEST(RouteDocumentAleatoire, AStudyWithRespondentsKeepsItsRecordAndEverythingItHolds)
{
    RegistreClassesQuestionsDV();
    const quint64 graine = tirage::Graine(20261213u);
    const int etudes = tirage::Tours(60);
    tirage::Annonce(graine, etudes);

    Bilan bilan;
    for (int i = 0; i < etudes; ++i)
        Route(graine + quint64(i), bilan);
    std::printf("[ route    ] %d studies, %d questions, %d answers compared, %lld differences\n",
                bilan.etudes, bilan.questions, bilan.reponses, static_cast<long long>(bilan.ecarts.size()));
    if (qEnvironmentVariableIsSet("SAISIE_ROUTE_DETAIL"))
        for (const QString& e : bilan.ecarts)
            std::printf("%s\n", qPrintable(e));
    EXPECT_EQ(bilan.etudes, etudes);
    EXPECT_GT(bilan.reponses, 0);
    EXPECT_TRUE(bilan.ecarts.isEmpty()) << bilan.ecarts.mid(0, 40).join(u'\n').toStdString();
}
