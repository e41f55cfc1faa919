// Touch entry over drawn studies (etudetactilealeatoire.h lists what is
// drawn): every respondent is entered through the form's own controls, with
// detours, time-outs and a steady pace of touches, and every stored record,
// decoded by the record layout, must hold what the answers and the route
// drawn call for, as the main window's record of the same answers does.
//
// SAISIE_GRAINE sets the first seed, SAISIE_TOURS the number of studies.
#include "etudetactile.h"
#include "etudetactilealeatoire.h"
#include "scenariotactile.h"
#include "support/tirage.h"

#include "entry/touch/tctrlsquestionedit.h"
#include "entry/touch/tctrlsquestionquali.h"
#include "platform/applicationcontrol.h"
#include "platform/clock.h"
#include "platform/scripteddialogs.h"
#include "platform/standardfolders.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/tdvsautdepage.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace etudetactilealeatoire;
using scenariotactile::Scenario;

namespace {

// The time-outs of the layout model, both 8 s.
constexpr qint64 kDelai = 8000;

enum class Fin { Valider, TempsDernierePage, TempsAvant };

struct Repondant
{
    Reponses reponses; // what the respondent finally answers
    Reponses autres;   // the answers of the detour
    qint32 detour = 0; // the routing question first answered otherwise, 0 for none
    Fin fin = Fin::Valider;
    qint32 pageTemps = 0;    // the page (0-based, in order of display) of an early time-out
    qint32 pageCadence = -1; // the page where touches come at a steady pace

    QString Decrit() const
    {
        QStringList d;
        for (auto it = reponses.begin(); it != reponses.end(); ++it) {
            QStringList codes;
            for (qint32 c : it.value().codes)
                codes << QString::number(c);
            d << QStringLiteral("Q%1=%2").arg(it.key()).arg(codes.isEmpty() ? it.value().texte
                                                                            : codes.join(u'+'));
        }
        return d.join(u' ') + QStringLiteral(" | détour Q%1, fin %2 (page %3), cadence page %4")
                                  .arg(detour)
                                  .arg(fin == Fin::Valider             ? QStringLiteral("Valider")
                                       : fin == Fin::TempsDernierePage ? QStringLiteral("temps dernière page")
                                                                       : QStringLiteral("temps avant"))
                                  .arg(pageTemps)
                                  .arg(pageCadence);
    }
};

// A detour leaves from the page of a routing question on the route: another
// answer of it takes another road, which goes on to something to answer.
qint32 ChoisitDetour(const Etude& e, const Reponses& r, Tirage& t, Reponses& autres)
{
    const QList<qint32> route = Route(e, r);
    QList<qint32> candidates;
    for (qint32 q : route)
        if (e.Q(q).genre == Genre::Ferme && !e.Q(q).saut.isEmpty() && !r.value(q).Vide())
            candidates << q;
    if (candidates.isEmpty())
        return 0;
    const qint32 j = candidates.at(t.Entre(0, qint32(candidates.size()) - 1));
    const qint32 donne = r.value(j).codes.first();
    const qint32 cibleDonnee = e.Q(j).saut.value(donne, 0);
    for (qint32 c = 1; c <= e.Q(j).libelles; ++c) {
        if (c == donne || e.Q(j).saut.value(c, 0) == cibleDonnee)
            continue;
        autres = TireReponses(e, t);
        // The questions routes look at keep their answers.
        for (const Question& x : e.q)
            if (x.condSource)
                autres[x.condSource] = r.value(x.condSource);
        autres[j].codes = {c};
        return j;
    }
    return 0;
}

Repondant TireRepondant(const Etude& e, Tirage& t)
{
    Repondant r;
    r.reponses = TireReponses(e, t);
    if (t.Pile(45))
        r.detour = ChoisitDetour(e, r.reponses, t, r.autres);
    const qint32 fin = t.Entre(1, 10);
    r.fin = fin <= 6 ? Fin::Valider : fin <= 8 ? Fin::TempsDernierePage : Fin::TempsAvant;
    r.pageTemps = t.Entre(0, 3);
    if (t.Pile(30))
        r.pageCadence = t.Entre(0, 3);
    return r;
}

class SaisieTactileTiree : public ::testing::Test
{
protected:
    SaisieTactileTiree() : controle(application) {}
    void SetUp() override
    {
        etudetactile::EnregistreClasses();
        StandardFolders::SetModulePath(tmp.filePath(QStringLiteral("prog/Saisie")));
        QDir().mkpath(tmp.filePath(QStringLiteral("prog")));
        courant = QDir::currentPath();
        QDir::setCurrent(tmp.path());
        modele = scenariotactile::EcritModele(
            tmp.filePath(QStringLiteral("modeles")), "BtnRazPage=1\r\nRetourArriere=1\r\nRetourDebut=1\r\n",
            "[TACTILE_RETOUR_DEBUT]\r\nTempsAvantRetourDebut=8\r\nTempsAvantRetourDebutDernier=8\r\n");
    }
    void TearDown() override
    {
        QDir::setCurrent(courant);
        StandardFolders::Reset();
    }

    QTemporaryDir tmp;
    RecordingApplicationControl application;
    ScopedApplicationControl controle;
    QString courant, modele;
};

// What the run of one study saw and must find in its data file.
struct Bilan
{
    qint32 repondants = 0, pages = 0, detours = 0, tempsDernier = 0, tempsAvant = 0, cadences = 0, ecarts = 0;
    QStringList erreurs;
};

// Enters the respondents of `e` through the touch form and judges its data
// file.
class Passage
{
public:
    Passage(const Etude& e, const QList<Repondant>& repondants, const QString& modele, Bilan& bilan)
        : E(e), R(repondants), FModele(modele), B(bilan), horloge(QDateTime(QDate(2025, 6, 1), QTime(9, 0)))
    {
    }

    void Lance()
    {
        ScopedClock portee(horloge);
        ScriptedMessageBoxes boites;
        TLDVNode doc;
        if (!doc.LoadVultar(E.nom + QStringLiteral(".p"))) {
            Erreur(QStringLiteral("le document de l'étude ne se charge pas"));
            return;
        }
        if (!E.automatique) {
            // From the last, so that the question indexes still hold.
            for (qsizetype i = E.sautsAvant.size() - 1; i >= 0; --i)
                doc.Insert(doc.IndexOfQuest(E.sautsAvant.at(i)), CreateObjetDV<TDVSautDePage>(&doc), 0);
        }
        TvultarParam param;
        TvultarSaisie saisie;
        Ouvre(param, E.nom);
        saisie.SetParam(&param);
        saisie.SetExtension(Code);
        saisie.SetReadOnly(false);
        TFrm_SaisieTactile f;
        form = &f;
        Scenario sc(form);
        FScenario = &sc;
        sc.Puis([this] { Agit(); });
        // The quit question, asked at the end.
        boites.Answer(IDYES).Answer(IDYES);
        f.Execute(&saisie, &doc, FModele);
        // Only the quit question may have been asked.
        for (const QString& t : boites.Texts())
            if (!t.startsWith(QStringLiteral("Voulez-vous quitter")))
                Erreur(QStringLiteral("message inattendu : ") + t);
        if (FIndex < R.size())
            Erreur(QStringLiteral("la saisie s'est arrêtée au répondant %1").arg(FIndex + 1));
        Juge();
    }

private:
    void Erreur(const QString& texte) { B.erreurs << texte; }

    // One step: acts on what the screen shows, and asks for the next step
    // before acting, since an action may open the home screen, whose loop
    // runs the next steps.
    void Agit()
    {
        if (++FPas > 400 * qMax<qsizetype>(1, R.size())) {
            Erreur(QStringLiteral("trop d'étapes"));
            Ferme();
            return;
        }
        TFrm_SaisieTactile& f = *form;
        if (f.accueil->isVisible()) {
            if (FEnCours)
                TermineRepondant();
            if (FIndex >= R.size()) {
                Ferme();
                return;
            }
            DebuteRepondant();
            FScenario->Puis([this] { Agit(); });
            QTest::mouseClick(f.accueil->PBox, Qt::LeftButton);
            return;
        }
        if (FIndex >= R.size()) {
            // The form went on past the last respondent drawn.
            Erreur(QStringLiteral("une page s'affiche après le dernier répondant"));
            Ferme();
            return;
        }
        FScenario->Puis([this] { Agit(); });
        Page();
    }

    void Ferme()
    {
        TFrm_SaisieTactile& f = *form;
        FScenario->Puis([this] { QTest::keyClick(form, Qt::Key_Escape); });
        if (f.accueil->isVisible())
            QTest::mouseClick(f.accueil->PBox, Qt::LeftButton);
        else
            QTest::keyClick(form, Qt::Key_Escape);
    }

    void DebuteRepondant()
    {
        FEnCours = true;
        FPage = 0;
        FDetour = R.at(FIndex).detour ? Detour::Attendu : Detour::Aucun;
        FRetours = 0;
        FDernierePage.clear();
        FTempsAvantFait = false;
        FTempsDernierFait = false;
        ++B.repondants;
    }

    // The home screen is back: the respondent is stored, or dropped after an
    // early time-out.
    void TermineRepondant()
    {
        FEnCours = false;
        const Repondant& r = R.at(FIndex);
        if (FTempsAvantFait) {
            ++B.tempsAvant;
        } else {
            Reponses gardees = r.reponses;
            if (FTempsDernierFait) {
                ++B.tempsDernier;
                // The last page is not checked: its answers are not kept.
                for (qint32 q : FDernierePage)
                    gardees[q] = Reponse{};
            }
            FAttendus << gardees;
            FQuiAttendu << FIndex;
        }
        ++FIndex;
    }

    void Touche(QWidget* w)
    {
        if (!w || !w->isVisible()) {
            Erreur(QStringLiteral("répondant %1 : %2 absent de la page")
                       .arg(FIndex + 1)
                       .arg(w ? w->objectName() : QStringLiteral("?")));
            return;
        }
        QTest::mouseClick(w, Qt::LeftButton);
    }

    void Reveil()
    {
        if (form->inactif->isActive())
            QMetaObject::invokeMethod(form->inactif, "timeout");
    }

    QList<qint32> QuestionsDeLaPage() const
    {
        QList<qint32> l;
        for (auto& c : form->LiQuest)
            if (dynamic_cast<TCtrlsQuestionQuali*>(c.get()) || dynamic_cast<TCtrlsQuestionEdit*>(c.get()))
                l << c->question;
        return l;
    }

    // Puts the answers on the page's controls, after the page's own cancel
    // button has cleared what an earlier visit left there.
    void Repond(const Reponses& r)
    {
        TFrm_SaisieTactile& f = *form;
        if (f.BEffacer->isVisible())
            Touche(f.BEffacer);
        for (size_t i = 0; i < f.LiQuest.size(); ++i) {
            TCtrlsQuestion* c = f.LiQuest[i].get();
            const Reponse a = r.value(c->question);
            if (dynamic_cast<TCtrlsQuestionQuali*>(c)) {
                for (qint32 code : a.codes)
                    Touche(c->LiCoche.value(code - 1));
            } else if (dynamic_cast<TCtrlsQuestionEdit*>(c) && !a.texte.isEmpty()) {
                Touche(c->LeEdit);
                for (QChar ch : a.texte)
                    QTest::sendKeyEvent(QTest::Click, c->LeEdit, Qt::Key_unknown, QString(ch),
                                        Qt::NoModifier);
            }
        }
    }

    // Twelve touches of the cancel button 0.8 s apart; the timer, as the page
    // started it, would wake the form up 8 s after the page was shown.
    void Cadence()
    {
        ++B.cadences;
        qint64 depuis = 0;
        for (int i = 0; i < 12 && !form->accueil->isVisible(); ++i) {
            horloge.Advance(800);
            depuis += 800;
            Touche(form->BEffacer);
            if (depuis % kDelai == 0)
                Reveil();
        }
    }

    void Page()
    {
        TFrm_SaisieTactile& f = *form;
        const Repondant& r = R.at(FIndex);
        const QList<qint32> questions = QuestionsDeLaPage();
        ++B.pages;
        const qint32 page = FPage++;
        if (FDetour == Detour::Retour) {
            Touche(f.BPrior);
            if (--FRetours == 0)
                FDetour = Detour::Fait;
            return;
        }
        if (page == r.pageCadence && f.BEffacer->isVisible())
            Cadence();
        const bool derniere = f.BValider->isVisible();
        if (r.fin == Fin::TempsAvant && page >= r.pageTemps && !derniere && FDetour != Detour::Aller) {
            // Nobody touches the page: the respondent is dropped.
            FTempsAvantFait = true;
            horloge.Advance(kDelai);
            Reveil();
            return;
        }
        if (FDetour == Detour::Attendu && questions.contains(r.detour) && !derniere &&
            ProchaineASaisir(E, Fusion(r, questions), questions.last()) != 0) {
            // The routing question answered otherwise first, on to the next page.
            ++B.detours;
            Repond(r.autres);
            FDetour = Detour::Aller;
            Touche(f.Bnext);
            return;
        }
        if (FDetour == Detour::Aller) {
            // The page of the abandoned road is checked too, when that does
            // not end the respondent.
            Repond(r.autres);
            const bool suivre = !derniere && f.Bnext->isVisible() && !questions.isEmpty() &&
                                ProchaineASaisir(E, Fusion(r, questions), questions.last()) != 0;
            FDetour = Detour::Retour;
            if (suivre) {
                FRetours = 2;
                Touche(f.Bnext);
            } else {
                FRetours = 0;
                FDetour = Detour::Fait;
                Touche(f.BPrior);
            }
            return;
        }
        Repond(r.reponses);
        if (derniere) {
            if (r.fin == Fin::TempsDernierePage) {
                FTempsDernierFait = true;
                FDernierePage = questions;
                horloge.Advance(kDelai);
                Reveil();
            } else {
                Touche(f.BValider);
            }
        } else {
            Touche(f.Bnext);
        }
    }

    // The answers the routing sees on the detour: the final ones, with those
    // of the page and the detour's.
    static Reponses Fusion(const Repondant& repondant, const QList<qint32>& page)
    {
        Reponses r = repondant.reponses;
        for (auto it = repondant.autres.begin(); it != repondant.autres.end(); ++it)
            if (page.contains(it.key()) || it.key() == repondant.detour)
                r[it.key()] = it.value();
        return r;
    }

    void Juge()
    {
        for (const Reponses& r : FAttendus)
            AjouteReference(E, r);
        const QList<QList<Cellule>> lus = Decode(E, Code);
        const QList<QList<Cellule>> references = Decode(E, CodeReference);
        if (lus.size() != FAttendus.size()) {
            Erreur(
                QStringLiteral("%1 individus stockés au lieu de %2").arg(lus.size()).arg(FAttendus.size()));
            return;
        }
        for (qsizetype i = 0; i < lus.size(); ++i) {
            const Reponses& r = FAttendus.at(i);
            const QList<qint32> route = Route(E, r);
            QStringList ecarts;
            for (qint32 k = 1; k <= E.n(); ++k) {
                const QString attendu = Ecart(E.Q(k), lus[i][k - 1], Attendue(E, r, route, k));
                if (!attendu.isEmpty())
                    ecarts << QStringLiteral("Q%1 : %2").arg(k).arg(attendu);
                const QString fenetre =
                    i < references.size() ? Ecart(E.Q(k), lus[i][k - 1], references[i][k - 1]) : QString();
                if (!fenetre.isEmpty())
                    ecarts << QStringLiteral("Q%1 (fenêtre principale) : %2").arg(k).arg(fenetre);
            }
            if (!ecarts.isEmpty()) {
                B.ecarts += qint32(ecarts.size());
                QStringList r2;
                for (qint32 q : route)
                    r2 << QString::number(q);
                Erreur(QStringLiteral("individu %1 (répondant %2 : %3), route %4 :\n  ")
                           .arg(i + 1)
                           .arg(FQuiAttendu.at(i) + 1)
                           .arg(R.at(FQuiAttendu.at(i)).Decrit(), r2.join(u',')) +
                       ecarts.join(QStringLiteral("\n  ")));
            }
        }
    }

    enum class Detour { Aucun, Attendu, Aller, Retour, Fait };

    const Etude& E;
    const QList<Repondant>& R;
    QString FModele;
    Bilan& B;
    FixedClock horloge;
    TFrm_SaisieTactile* form = nullptr;
    Scenario* FScenario = nullptr;
    qsizetype FIndex = 0;
    int FPas = 0;
    bool FEnCours = false;
    qint32 FPage = 0;
    Detour FDetour = Detour::Aucun;
    int FRetours = 0;
    QList<qint32> FDernierePage;
    bool FTempsAvantFait = false, FTempsDernierFait = false;
    QList<Reponses> FAttendus;
    QList<qsizetype> FQuiAttendu;
};

} // namespace

TEST_F(SaisieTactileTiree, EveryRecordHoldsTheAnswersOfTheFinalRoute)
{
    const quint64 graine = tirage::Graine(20251214);
    const int tours = tirage::Tours(20);
    tirage::Annonce(graine, tours);
    Bilan total;
    int etudesEnEcart = 0;
    for (int i = 0; i < tours; ++i) {
        const quint32 g = tirage::Germe32(graine + quint64(i));
        Etude e = Tire(g);
        Ecrit(e, tmp.filePath(QStringLiteral("etude%1").arg(i)));
        Tirage t(g * 7919u + 1);
        QList<Repondant> repondants;
        const int combien = t.Entre(2, 4);
        for (int k = 0; k < combien; ++k)
            repondants << TireRepondant(e, t);
        Bilan b;
        Passage(e, repondants, modele, b).Lance();
        total.repondants += b.repondants;
        total.pages += b.pages;
        total.detours += b.detours;
        total.tempsDernier += b.tempsDernier;
        total.tempsAvant += b.tempsAvant;
        total.cadences += b.cadences;
        total.ecarts += b.ecarts;
        if (!b.erreurs.isEmpty()) {
            ++etudesEnEcart;
            ADD_FAILURE() << e.Decrit().toStdString() << "\n"
                          << b.erreurs.join(u'\n').toStdString() << "\nrejouer : " << tirage::Rejoue(graine + quint64(i));
        }
    }
    std::printf("%d études, %d répondants, %d pages, %d détours, %d fins par le temps sur la dernière page, "
                "%d renvois par le temps, %d pages touchées en cadence, %d cellules en écart\n",
                tours, total.repondants, total.pages, total.detours, total.tempsDernier, total.tempsAvant,
                total.cadences, total.ecarts);
    EXPECT_EQ(etudesEnEcart, 0);
    EXPECT_EQ(total.ecarts, 0);
}
