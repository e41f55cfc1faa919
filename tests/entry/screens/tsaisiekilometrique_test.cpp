// The keyed entry screen driven as an operator would: keys typed into the
// fields of the row, history rows double-clicked, menu commands run, and the
// bytes that reached the data file checked with the engine's own reader.
#include "entry/screens/tsaisiekilometrique.h"

#include "entry/screens/tmonmask.h"
#include "platform/beeper.h"
#include "platform/messagebox.h"
#include "platform/tobject.h"
#include "questionnaire/fichiersannexes.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/tfluxsaisie.h"
#include "respondents/tvultarsaisie.h"
#include "tests/entry/shell/pilotemodal.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

std::unique_ptr<TvultarQuali> KiloQuali(const QStringList& libelles, quint8 maxi = 1)
{
    auto q = New<TvultarQuali>();
    q->FTitre.Add(QStringLiteral("Question fermée"));
    q->NbrRep = maxi;
    for (const QString& l : libelles)
        q->FReponses.Add(l);
    q->LeNbDeRep = int(libelles.size());
    return q;
}

std::unique_ptr<TvultarQuanti> KiloQuanti(double mini, double maxi, quint8 decimales, quint8 largeur)
{
    auto q = New<TvultarQuanti>();
    q->FTitre.Add(QStringLiteral("Nombre"));
    q->Min = mini;
    q->max = maxi;
    q->Decimal = decimales;
    q->NbrCar = largeur;
    q->MajFormat();
    return q;
}

QStringList KiloLibelles(int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QStringLiteral("L%1").arg(i);
    return l;
}

// Seven questions: 1 closed with 12 labels open to enrichment; 2 a number
// from 0 to 99999 with 2 decimals; 3 "Oui"/"Non", "Non" going to 7; 4 closed
// with up to 3 answers among a..e; 5 a text of 6; 6 closed and mandatory; 7 a
// number from 0 to 99; 8 computed, twice 7. Respondent k answers L<k> to 1 and k to 7.
struct EtudeKilo
{
    QTemporaryDir dossier;
    QString nom;
    TvultarParam param;
    TvultarSaisie saisie;

    explicit EtudeKilo(int individus, const QString& formule8 = QStringLiteral("V7*2"))
    {
        nom = dossier.filePath(QStringLiteral("KILO"));
        {
            TvultarParam p;
            p.SetNom(nom);
            auto q1 = KiloQuali(KiloLibelles(12));
            q1->Enrichie = true;
            p.AjouteVraiChamps(std::move(q1));
            p.AjouteVraiChamps(KiloQuanti(0, 99999, 2, 8));
            auto q3 = KiloQuali({QStringLiteral("Oui"), QStringLiteral("Non")});
            q3->ChemineR.resize(2);
            q3->ChemineR[1].push_back(Tchemine{7, ' '});
            p.AjouteVraiChamps(std::move(q3));
            p.AjouteVraiChamps(KiloQuali({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                          QStringLiteral("d"), QStringLiteral("e")},
                                         3));
            auto q5 = New<TvultarTexte>();
            q5->FTitre.Add(QStringLiteral("Texte"));
            q5->NbrRep = 1;
            q5->Champ = 6;
            p.AjouteVraiChamps(std::move(q5));
            auto q6 = KiloQuali({QStringLiteral("X"), QStringLiteral("Y")});
            auto obligatoire = std::make_unique<TStxQuali>();
            obligatoire->Obligatoire = true;
            q6->AjouteStx(0, std::move(obligatoire));
            p.AjouteVraiChamps(std::move(q6));
            p.AjouteVraiChamps(KiloQuanti(0, 99, 0, 2));
            auto double7 = New<TvultarCalcul>();
            double7->FTitre.Add(QStringLiteral("Double"));
            double7->SetFormule(formule8);
            p.AjouteVraiChamps(std::move(double7));
            p.sauvegarde(21);
        }
        param.SetNom(nom);
        param.SetFichierStx(true);
        param.SetEstOuvert(true);
        param.SetGereStx(true);
        saisie.SetParam(&param);
        saisie.SetExtension(QStringLiteral("S001"));
        saisie.Fabrique();
        saisie.SetReadOnly(false);
        for (int k = 1; k <= individus; ++k) {
            param.RAZTotal();
            param.GetQuestion(1)->SetString(QStringLiteral("L%1").arg(k));
            param.GetQuestion(7)->SetString(QString::number(k));
            saisie.AjouterIndividuCourant();
        }
        param.RAZTotal();
        saisie.SetOuvert(false);
        saisie.SetReadOnly(true);
    }

    QByteArray Octets() const
    {
        QFile f(saisie.NomComplet());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QByteArray Fiche(const QByteArray& octets, int n) const
    {
        return octets.mid(TvultarSaisie::TailleEntete + qint64(n - 1) * param.TailleIndividu,
                          param.TailleIndividu);
    }
    // Answers of stored respondent n, read by a reader of its own.
    QStringList Lit(int n) const
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetOuvert(true);
        s.SetIndividu(n);
        return {p.GetQuestion(1)->GetAsString(), p.GetQuestion(7)->GetAsString()};
    }
    qint32 Nombre() { return saisie.NombreIndividu(); }
};

// A study of dates from 01/01/1900 to 31/12/2100, each followed by a number
// from 0 to 99 of two characters, made under nom with no respondent, and
// param and saisie set on it as keyed entry takes them.
void FabriqueDatesKilo(const QString& nom, const QStringList& titres, TvultarParam& param,
                       TvultarSaisie& saisie)
{
    {
        TvultarParam p;
        p.SetNom(nom);
        for (const QString& titre : titres) {
            auto date = New<TvultarDate>();
            date->FTitre.Add(titre);
            date->SetMin(19000101);
            date->SetMax(21001231);
            p.AjouteVraiChamps(std::move(date));
            p.AjouteVraiChamps(KiloQuanti(0, 99, 0, 2));
        }
        p.sauvegarde(21);
    }
    param.SetNom(nom);
    param.SetEstOuvert(true);
    saisie.SetParam(&param);
    saisie.SetExtension(QStringLiteral("S001"));
    saisie.Fabrique();
    saisie.SetOuvert(false);
    saisie.SetReadOnly(true);
}

// Two questions: 1 a date from 01/01/1900 to 31/12/2100, 2 a number from 0
// to 99; no respondent.
struct EtudeDateKilo
{
    QTemporaryDir dossier;
    QString nom;
    TvultarParam param;
    TvultarSaisie saisie;

    EtudeDateKilo()
    {
        nom = dossier.filePath(QStringLiteral("DATEK"));
        FabriqueDatesKilo(nom, {QStringLiteral("Date de la visite")}, param, saisie);
    }
};

// Answers the message boxes from a script and keeps what they said.
struct BoitesKilo
{
    QList<qint32> reponses;
    QStringList vues;
    MessageBoxHandler avant;
    BoitesKilo()
    {
        avant = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            vues << r.Caption + u'|' + r.Text;
            return reponses.isEmpty() ? IDOK : reponses.takeFirst();
        });
    }
    ~BoitesKilo() { SetMessageBoxHandler(avant); }
};

// A data file whose writes fail while `echecs` is above 0.
class FluxKiloEnEchec : public TFluxSaisie
{
public:
    FluxKiloEnEchec(std::unique_ptr<TFileStream> f, int& echecs) : TFluxSaisie(std::move(f)), FEchecs(echecs)
    {
    }
    qint64 Write(const void* buffer, qint64 count) override
    {
        if (FEchecs > 0) {
            --FEchecs;
            return 0;
        }
        return TFluxSaisie::Write(buffer, count);
    }

private:
    int& FEchecs;
};

TMonMask* Champ(TSaisieKilometrique& k, int question, int reponse = 1)
{
    for (TMonMask* m : k.LesPanels)
        if (m->Question == question && m->Reponse == reponse)
            return m;
    return nullptr;
}

void Tape(TMonMask* champ, const QString& texte)
{
    champ->setCursorPosition(0);
    QTest::keyClicks(champ, texte);
}

// Runs the screen on the study; `corps` acts inside the modal loop and the
// screen is closed after it when still open.
template <class Etude>
qint32 LanceKilo(Etude& etude, TSaisieKilometrique& k, const std::function<void()>& corps, int H = 5,
                 bool B = false)
{
    PiloteModal pilote;
    pilote.Puis([&](QDialog&) {
        corps();
        if (k.isVisible())
            k.close();
    });
    return k.Execute(&etude.saisie, 1, H, B);
}

} // namespace

TEST(SaisieKilometrique, ChampsValidationEtRoutage)
{
    EtudeKilo etude(0);
    TSaisieKilometrique k;
    BoitesKilo boites;
    ScopedBeepCounter bips;
    LanceKilo(etude, k, [&] {
        EXPECT_EQ(k.LblNoInd->text(), QStringLiteral("   Saisie de l'individu 1"));
        ASSERT_EQ(k.MaskEditQuestion.size(), 8u);
        ASSERT_EQ(k.LesPanels.size(), 10u);
        EXPECT_FALSE(Champ(k, 8)->isEnabled());
        EXPECT_EQ(Champ(k, 1)->EditMask(), QStringLiteral("99;1;_"));
        EXPECT_EQ(Champ(k, 2)->EditMask(), QStringLiteral("99999,99;1;_"));
        EXPECT_EQ(k.FQuestion, 1);

        // Out of range: refused with its message, silently without the beep.
        Tape(Champ(k, 1), QStringLiteral("13"));
        EXPECT_EQ(k.LblErreur->text(), QStringLiteral("   Réponse hors bornes (1 à 12)"));
        EXPECT_EQ(k.FQuestion, 1);
        EXPECT_EQ(bips.Count(), 0);
        k.EmettreSon1->setChecked(true);
        QTest::keyClick(Champ(k, 1), Qt::Key_Tab);
        EXPECT_EQ(bips.Count(), 1);

        // The refused field is left selected: typing replaces it.
        QTest::keyClicks(Champ(k, 1), QStringLiteral("12"));
        EXPECT_EQ(k.FQuestion, 2);
        EXPECT_EQ(k.Param->GetQuestion(1)->GetAsString(), QStringLiteral("L12"));

        // A number past its bound says which.
        Tape(Champ(k, 2), QStringLiteral("9999999"));
        EXPECT_EQ(k.LblErreur->text(), QStringLiteral("   Supérieur au nombre maximum (99999)"));
        EXPECT_EQ(k.FQuestion, 2);
        Tape(Champ(k, 2), QStringLiteral("0001250"));
        EXPECT_EQ(k.FQuestion, 3);
        EXPECT_EQ(Champ(k, 2)->text(), QStringLiteral("00012,50"));

        // "Non" goes to 7: the questions in between are not concerned.
        Tape(Champ(k, 3), QStringLiteral("2"));
        EXPECT_EQ(k.FQuestion, 7);
        for (int q : {4, 5, 6}) {
            SCOPED_TRACE(q);
            EXPECT_TRUE(Champ(k, q)->NonConcerne());
            EXPECT_FALSE(Champ(k, q)->isEnabled());
            EXPECT_EQ(Champ(k, q)->palette().color(QPalette::Base), QColor(255, 128, 128));
        }
        EXPECT_TRUE(Champ(k, 4, 3)->NonConcerne());
        QTest::keyClick(Champ(k, 7), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(k.FQuestion, 3);
        Tape(Champ(k, 3), QStringLiteral("1"));
        EXPECT_EQ(k.FQuestion, 4);
        for (int q : {4, 5, 6})
            EXPECT_FALSE(Champ(k, q)->NonConcerne()) << q;

        // The same code twice among the slots.
        Tape(Champ(k, 4, 1), QStringLiteral("2"));
        EXPECT_EQ(k.LeMaskEditCourant, Champ(k, 4, 2));
        Tape(Champ(k, 4, 2), QStringLiteral("2"));
        EXPECT_EQ(k.LblErreur->text(), QStringLiteral("   Vos avez déjà donné cette réponse."));
        EXPECT_EQ(k.FQuestion, 4);

        // An empty third slot sends the focus to the first empty slot.
        Champ(k, 4, 2)->SetTexte(QString());
        QFocusEvent entree(QEvent::FocusIn);
        QApplication::sendEvent(Champ(k, 4, 3), &entree);
        EXPECT_EQ(k.LeMaskEditCourant, Champ(k, 4, 2));

        // A mandatory closed question left empty.
        k.AllerA(6);
        QTest::keyClick(Champ(k, 6), Qt::Key_Tab);
        EXPECT_EQ(k.LblErreur->text(), QStringLiteral("   Vous devez répondre à cette question."));
        EXPECT_EQ(k.FQuestion, 6);
    });
    EXPECT_TRUE(boites.vues.isEmpty());
}

// Another station appends while a row is keyed: the row stored is the
// record it went to, numbered as the file numbers it, and shows what that
// record holds.
TEST(SaisieKilometrique, LaLigneStockeeEstLaFicheEcrite)
{
    EtudeKilo etude(3);
    TSaisieKilometrique k;
    BoitesKilo boites;
    boites.reponses = {IDYES};
    LanceKilo(
        etude, k,
        [&] {
            EXPECT_EQ(k.LesLabels.back()->text(), QStringLiteral("000004"));
            // The other station's append, the screen's opening of the file
            // set aside meanwhile (a station of its own holds its own).
            k.Saisie->SetOuvert(false);
            {
                TvultarParam p;
                TvultarSaisie s;
                p.SetNom(etude.nom);
                p.SetEstOuvert(true);
                s.SetParam(&p);
                s.SetExtension(QStringLiteral("S001"));
                s.SetReadOnly(false);
                p.GetQuestion(1)->SetString(QStringLiteral("L9"));
                p.GetQuestion(7)->SetString(QStringLiteral("9"));
                s.AjouterIndividuCourant();
            }
            k.AllerA(7);
            Tape(Champ(k, 7), QStringLiteral("42"));
            ASSERT_EQ(k.LaListeDesLignes.size(), 2u);
            const std::vector<TMonMask*>& ligne = k.LaListeDesLignes.back();
            for (TMonMask* m : ligne)
                EXPECT_EQ(m->Individu, 5) << m->objectName().toStdString();
            EXPECT_EQ(ligne[9]->text().trimmed(), QStringLiteral("84,00"));
            ASSERT_GE(k.LesLabels.size(), 2u);
            EXPECT_EQ(k.LesLabels[k.LesLabels.size() - 2]->text(), QStringLiteral("000005"));
            EXPECT_EQ(k.LblNoInd->text(), QStringLiteral("   Saisie de l'individu 6"));
        },
        2);
    EXPECT_EQ(etude.Lit(4), (QStringList{QStringLiteral("L9"), QStringLiteral("9")}));
    EXPECT_EQ(etude.Lit(5)[1], QStringLiteral("42"));
}

TEST(SaisieKilometrique, StockeEtGardeAuPlusHLignes)
{
    struct Cas
    {
        int H;
        qint32 reponse;
        int compte;
        size_t lignes;
    } cas[] = {{2, IDYES, 4, 2}, {0, IDYES, 4, 0}, {2, IDNO, 3, 2}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.H << " " << c.reponse);
        EtudeKilo etude(3);
        const QByteArray avant = etude.Octets();
        TSaisieKilometrique k;
        BoitesKilo boites;
        boites.reponses = {c.reponse};
        const qint32 q = LanceKilo(
            etude, k,
            [&] {
                EXPECT_EQ(k.LaListeDesLignes.size(), size_t(qMin(c.H, 3)));
                k.AllerA(7);
                Tape(Champ(k, 7), QStringLiteral("42"));
                EXPECT_EQ(k.LaListeDesLignes.size(), c.lignes);
                if (c.reponse == IDYES) {
                    // The computed question on the way got its value.
                    EXPECT_EQ(k.LaListeDesLignes.empty() ? QString()
                                                         : k.LaListeDesLignes.back()[9]->text().trimmed(),
                              c.H ? QStringLiteral("84,00") : QString());
                    EXPECT_EQ(k.LblNoInd->text(), QStringLiteral("   Saisie de l'individu 5"));
                    EXPECT_EQ(k.FQuestion, 1);
                    EXPECT_EQ(k.LesLabels.back()->text(), QStringLiteral("000005"));
                } else {
                    EXPECT_EQ(k.FQuestion, 7);
                }
            },
            c.H);
        EXPECT_EQ(boites.vues,
                  QStringList{QStringLiteral("Saisie|Voulez-vous sauvegarder l'individu courant ?")});
        EXPECT_EQ(etude.Nombre(), c.compte);
        const QByteArray apres = etude.Octets();
        EXPECT_EQ(apres.left(avant.size()), avant);
        if (c.compte == 4) {
            EXPECT_EQ(etude.Lit(4)[1], QStringLiteral("42"));
            EXPECT_EQ(q, 1);
        }
    }
}

// A computed value shows whole in its field: every digit of the value fits
// its width, at the widths of both usual screens, large values included.
TEST(SaisieKilometrique, UnCalculSeLitEntier)
{
    struct Cas
    {
        const char* tape;
        const char* formule;
        const char* attendu;
    };
    const Cas cas[] = {
        {"12", "V7*100+6013", "7213,00"},
        {"25", "V7*245", "6125,00"},
        {"99", "V7*1010101", "99999999,00"},
        // Past the format: visibly cut, never read as another number.
        {"99", "V7*1010101010", "99999999990,00"},
    };
    for (const QSize ecran : {QSize(1024, 768), QSize(1280, 1024)})
        for (const Cas& c : cas) {
            SCOPED_TRACE(QStringLiteral("%1x%2 %3")
                             .arg(ecran.width())
                             .arg(ecran.height())
                             .arg(QString::fromLatin1(c.attendu))
                             .toStdString());
            EtudeKilo etude(0, QString::fromLatin1(c.formule));
            TSaisieKilometrique k;
            k.resize(ecran);
            BoitesKilo boites;
            boites.reponses = {IDNO};
            LanceKilo(etude, k, [&] {
                k.AllerA(7);
                Tape(Champ(k, 7), QString::fromLatin1(c.tape));
                TMonMask* calcul = Champ(k, 8);
                ASSERT_NE(calcul, nullptr);
                const QString attendu = QString::fromLatin1(c.attendu);
                const QString vu = calcul->text().trimmed();
                if (vu.endsWith(QChar(0x2026))) {
                    EXPECT_GT(attendu.size(), 11);
                    EXPECT_TRUE(attendu.startsWith(vu.chopped(1))) << vu.toStdString();
                    EXPECT_EQ(calcul->toolTip(), attendu);
                } else {
                    EXPECT_EQ(vu, attendu);
                }
                // The text's ink, from its first character, within the
                // field's text area.
                QStyleOptionFrame option;
                option.initFrom(calcul);
                option.rect = calcul->rect();
                option.lineWidth = calcul->hasFrame() ? 1 : 0;
                const QRect zone =
                    calcul->style()->subElementRect(QStyle::SE_LineEditContents, &option, calcul);
                const int encre = calcul->fontMetrics().horizontalAdvance(calcul->text());
                EXPECT_LE(encre, zone.width() - 4) << "field " << calcul->width() << " px";
            });
        }
}

// A computed question whose formula data entry refuses keeps an empty field,
// and the operator is told why once, however many times it is computed.
TEST(SaisieKilometrique, UneFormuleRefuseeEstDiteUneFoisEtSonChampResteVide)
{
    EtudeKilo etude(0, QStringLiteral("V7*2+V40"));
    TSaisieKilometrique k;
    BoitesKilo boites;
    boites.reponses = {IDOK, IDNO, IDNO};
    LanceKilo(etude, k, [&] {
        k.AllerA(7);
        Tape(Champ(k, 7), QStringLiteral("42"));
        EXPECT_EQ(k.FQuestion, 7);
        EXPECT_EQ(Champ(k, 8)->text().trimmed(), QString());
        EXPECT_FALSE(k.Param->GetQuestion(8)->Repondu);
        k.AllerA(7);
        Tape(Champ(k, 7), QStringLiteral("43"));
        EXPECT_EQ(Champ(k, 8)->text().trimmed(), QString());
    });
    const QString sauver = QStringLiteral("Saisie|Voulez-vous sauvegarder l'individu courant ?");
    EXPECT_EQ(boites.vues, (QStringList{QStringLiteral("Saisie pour Vultar 7|La formule \"V7*2+V40\" de la "
                                                       "question 8 n'est pas calculée : la question 40 "
                                                       "n'existe pas"),
                                        sauver, sauver}));
}

TEST(SaisieKilometrique, TailleDeLHistorique)
{
    EtudeKilo etude(5);
    TSaisieKilometrique k;
    BoitesKilo boites;
    const auto taille = [](int n) {
        return [n](QDialog& d) {
            d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1"))->setValue(n);
            PiloteModal::Clique("OKBtn")(d);
        };
    };
    LanceKilo(etude, k, [&] {
        // The dialogs the commands open are answered by a driver of their
        // own: the screen's driver is busy running this body.
        PiloteModal dialogues;
        dialogues.Puis(taille(2)).Puis(taille(5));
        ASSERT_EQ(k.LaListeDesLignes.size(), 5u);
        Tape(Champ(k, 1), QStringLiteral("05"));
        const int y = Champ(k, 1)->y();
        k.Historique1Click();
        EXPECT_EQ(k.LaListeDesLignes.size(), 2u);
        EXPECT_EQ(Champ(k, 1)->y(), y - 69);
        EXPECT_EQ(k.LaListeDesLignes.front().front()->Individu, 4);
        EXPECT_EQ(k.LesLabels.front()->text(), QStringLiteral("000004"));

        k.Historique1Click();
        ASSERT_EQ(k.LaListeDesLignes.size(), 5u);
        EXPECT_EQ(Champ(k, 1)->y(), y);
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(k.LaListeDesLignes[size_t(r)].front()->Individu, r + 1);
            EXPECT_EQ(k.LaListeDesLignes[size_t(r)].front()->text(),
                      QStringLiteral("%1").arg(r + 1, 2, 10, QLatin1Char('0')));
            EXPECT_EQ(k.LaListeDesLignes[size_t(r)].front()->y(), 30 + 23 * r);
        }
        // The row being keyed keeps its answers.
        EXPECT_EQ(Champ(k, 1)->text(), QStringLiteral("05"));
        EXPECT_EQ(k.Param->GetQuestion(1)->GetAsString(), QStringLiteral("L5"));
        EXPECT_EQ(k.TailleHisto, 5);
    });
    EXPECT_TRUE(boites.vues.isEmpty());
}

TEST(SaisieKilometrique, CorrectionDUnIndividuEnregistre)
{
    EtudeKilo etude(3);
    const QByteArray avant = etude.Octets();
    TSaisieKilometrique k;
    BoitesKilo boites;
    boites.reponses = {IDYES, IDYES};
    LanceKilo(etude, k, [&] {
        // The new respondent's first answer, typed before the correction.
        Tape(Champ(k, 1), QStringLiteral("09"));
        TMonMask* ancien = k.LaListeDesLignes[1][8];
        ASSERT_EQ(ancien->Individu, 2);
        ASSERT_EQ(ancien->Question, 7);
        QTest::mouseDClick(ancien, Qt::LeftButton);
        EXPECT_TRUE(k.Correction);
        EXPECT_EQ(k.LeMaskEditCourant, ancien);
        EXPECT_EQ(k.Param->GetQuestion(7)->GetAsString(), QStringLiteral("2"));
        ancien->SetTexte(QString());
        Tape(ancien, QStringLiteral("77"));
        EXPECT_FALSE(k.Correction);
        EXPECT_TRUE(ancien->EstDesactive());

        // Back on the new row, its answers are the new respondent's.
        EXPECT_EQ(k.LesPanels.front()->Individu, 4);
        EXPECT_EQ(Champ(k, 1)->text(), QStringLiteral("09"));
        EXPECT_EQ(k.Param->GetQuestion(1)->GetAsString(), QStringLiteral("L9"));
        k.AllerA(7);
        Tape(Champ(k, 7), QStringLiteral("33"));
    });
    EXPECT_EQ(boites.vues.size(), 2);
    EXPECT_EQ(etude.Nombre(), 4);
    const QByteArray apres = etude.Octets();
    EXPECT_EQ(etude.Fiche(apres, 1), etude.Fiche(avant, 1));
    EXPECT_EQ(etude.Fiche(apres, 3), etude.Fiche(avant, 3));
    EXPECT_NE(etude.Fiche(apres, 2), etude.Fiche(avant, 2));
    EXPECT_EQ(etude.Lit(2), (QStringList{QStringLiteral("L2"), QStringLiteral("77")}));
    EXPECT_EQ(etude.Lit(4), (QStringList{QStringLiteral("L9"), QStringLiteral("33")}));
}

// Correcting a history row is a correction of a stored respondent like any
// other: the record read back by its layout changes only in the cell the
// operator typed and in what that answer computes; every other cell keeps
// its bytes, the value bytes an older version left behind an unanswered
// number included. The answers the record held off its own route are named
// before the store and kept or cleared as the operator answers.
TEST(SaisieKilometrique, UneLigneCorrigeeNeChangeQueCeQueLOperateurAChange)
{
    // The old layout's cells, status byte first: a single closed answer 1
    // byte, a number or a computed value 7 (a 6-byte real), a closed
    // question of 3 answers 4, a text of 6 characters 7.
    const int largeurs[] = {1, 7, 1, 4, 7, 1, 7, 7};
    const auto cellule = [&largeurs](const QByteArray& fiche, int q) {
        int debut = 0;
        for (int i = 0; i < q - 1; ++i)
            debut += largeurs[i];
        return fiche.mid(debut, largeurs[q - 1]);
    };
    const struct Cas
    {
        const char* nom;
        qint32 reponse;
    } cas[] = {{"kept", IDNO}, {"cleared", IDYES}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EtudeKilo etude(3);
        int taille = 0;
        for (int l : largeurs)
            taille += l;
        ASSERT_EQ(etude.param.TailleIndividu, taille);
        // Respondent 2 as an older version wrote it: "Non" at Q3 routes to
        // Q7, yet Q4 and Q5 hold answers.
        etude.saisie.SetReadOnly(false);
        etude.saisie.SetOuvert(true);
        etude.saisie.SetIndividu(2);
        etude.param.GetQuestion(3)->SetString(QStringLiteral("Non"));
        etude.param.GetQuestion(4)->SetString(QStringLiteral("¤a¤c"));
        etude.param.GetQuestion(5)->SetString(QStringLiteral("xx"));
        etude.param.GetQuestion(2)->SetNSP(true);
        etude.saisie.Enregistrer(2);
        etude.param.RAZTotal();
        etude.saisie.SetOuvert(false);
        etude.saisie.SetReadOnly(true);
        {
            // Its unanswered number keeps value bytes.
            QFile f(etude.saisie.NomComplet());
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.seek(TvultarSaisie::TailleEntete + taille + largeurs[0] + 1));
            ASSERT_EQ(f.write(QByteArray::fromHex("112233445566")), 6);
        }
        const QByteArray avant = etude.Octets();
        const QByteArray ficheAvant = etude.Fiche(avant, 2);
        ASSERT_EQ(quint8(cellule(ficheAvant, 2).at(0)), 0);
        ASSERT_EQ(quint8(cellule(ficheAvant, 3).at(0)), 2);
        ASSERT_EQ(quint8(cellule(ficheAvant, 4).at(0)), 2);

        TSaisieKilometrique k;
        BoitesKilo boites;
        boites.reponses = {IDYES, c.reponse};
        LanceKilo(etude, k, [&] {
            TMonMask* age = k.LaListeDesLignes[1][8];
            ASSERT_EQ(age->Individu, 2);
            ASSERT_EQ(age->Question, 7);
            QTest::mouseDClick(age, Qt::LeftButton);
            ASSERT_TRUE(k.Correction);
            age->SetTexte(QString());
            Tape(age, QStringLiteral("77"));
            EXPECT_FALSE(k.Correction);
        });
        const QString question =
            QStringLiteral("Individu 2 : effacer ces réponses hors du parcours : Q4, Q5 ?");
        EXPECT_EQ(boites.vues.filter(question).size(), 1) << boites.vues.join(u'\n').toStdString();

        const QByteArray apres = etude.Octets();
        EXPECT_EQ(etude.Nombre(), 3);
        EXPECT_EQ(etude.Fiche(apres, 1), etude.Fiche(avant, 1));
        EXPECT_EQ(etude.Fiche(apres, 3), etude.Fiche(avant, 3));
        const QByteArray fiche = etude.Fiche(apres, 2);
        for (int q = 1; q <= 8; ++q) {
            SCOPED_TRACE(q);
            const QByteArray lu = cellule(fiche, q);
            const QByteArray ancien = cellule(ficheAvant, q);
            if (q == 7 || q == 8) {
                // 77 typed, twice that computed: statuses 1.
                EXPECT_EQ(quint8(lu.at(0)), 1);
                EXPECT_NE(lu, ancien);
            } else if ((q == 4 || q == 5) && c.reponse == IDYES) {
                EXPECT_EQ(quint8(lu.at(0)), 255);
            } else {
                EXPECT_EQ(lu.toHex(' ').toStdString(), ancien.toHex(' ').toStdString());
            }
        }
        EXPECT_EQ(etude.Lit(2), (QStringList{QStringLiteral("L2"), QStringLiteral("77")}));
    }
}

// "Non" to the answers a history row's record holds off its route keeps
// that record as it is off the route: a computed question there, reading
// the answers kept, keeps its cell as stored, which the question did not
// name. Only the cell the operator typed changes.
TEST(SaisieKilometrique, NonGardeLaQuestionCalculeeHorsDuParcours)
{
    // Q1 "Oui"/"Non", "Non" going to Q5; Q2, Q3 and Q5 numbers from 0 to
    // 99; Q4 = V2*2+6. Respondent 2, as an older version stored it: Q1 =
    // "Non", yet Q2 = 1 and Q3 = 7 held off its route, and Q4 holding 6
    // (computed while Q2 said 0), Q5 = 3. The old layout's cells: a closed
    // answer 1 byte, a number or a computed value 7.
    const int largeurs[] = {1, 7, 7, 7, 7};
    const auto cellule = [&largeurs](const QByteArray& fiche, int q) {
        int debut = 0;
        for (int i = 0; i < q - 1; ++i)
            debut += largeurs[i];
        return fiche.mid(debut, largeurs[q - 1]);
    };
    QTemporaryDir dossier;
    const QString nom = dossier.filePath(QStringLiteral("CALC"));
    {
        TvultarParam p;
        p.SetNom(nom);
        auto q1 = KiloQuali({QStringLiteral("Oui"), QStringLiteral("Non")});
        q1->ChemineR.resize(2);
        q1->ChemineR[1].push_back(Tchemine{5, ' '});
        p.AjouteVraiChamps(std::move(q1));
        p.AjouteVraiChamps(KiloQuanti(0, 99, 0, 2));
        p.AjouteVraiChamps(KiloQuanti(0, 99, 0, 2));
        auto q4 = New<TvultarCalcul>();
        q4->FTitre.Add(QStringLiteral("Calcul"));
        q4->SetFormule(QStringLiteral("V2*2+6"));
        p.AjouteVraiChamps(std::move(q4));
        p.AjouteVraiChamps(KiloQuanti(0, 99, 0, 2));
        p.sauvegarde(21);
    }
    TvultarParam param;
    TvultarSaisie saisie;
    param.SetNom(nom);
    param.SetEstOuvert(true);
    saisie.SetParam(&param);
    saisie.SetExtension(QStringLiteral("S001"));
    saisie.Fabrique();
    saisie.SetReadOnly(false);
    const auto ajoute = [&](const QStringList& r) {
        param.RAZTotal();
        for (int k = 1; k <= 5; ++k)
            if (k != 4 && !r[k - 1].isEmpty())
                param.GetQuestion(k)->SetString(r[k - 1]);
        param.Calcul(4);
        saisie.AjouterIndividuCourant();
    };
    ajoute({QStringLiteral("Oui"), QStringLiteral("1"), QStringLiteral("2"), QString(), QStringLiteral("4")});
    ajoute({QStringLiteral("Non"), QStringLiteral("0"), QStringLiteral("7"), QString(), QStringLiteral("3")});
    param.RAZTotal();
    saisie.SetOuvert(false);
    saisie.SetReadOnly(true);
    const qint32 taille = param.TailleIndividu;
    ASSERT_EQ(taille, 29);
    const auto octets = [&saisie] {
        QFile f(saisie.NomComplet());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto fiche = [&](const QByteArray& o, int n) {
        return o.mid(TvultarSaisie::TailleEntete + qint64(n - 1) * taille, taille);
    };
    {
        // Respondent 2's Q2 says 1 (respondent 1's cell), its Q4 still 6.
        QByteArray o = octets();
        const QByteArray q2 = cellule(fiche(o, 1), 2);
        o.replace(TvultarSaisie::TailleEntete + taille + largeurs[0], q2.size(), q2);
        QFile f(saisie.NomComplet());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(o), o.size());
    }
    const QByteArray avant = octets();
    const QByteArray ficheAvant = fiche(avant, 2);
    ASSERT_EQ(cellule(ficheAvant, 2), cellule(fiche(avant, 1), 2));
    ASSERT_EQ(quint8(cellule(ficheAvant, 4).at(0)), 1);

    TSaisieKilometrique k;
    BoitesKilo boites;
    boites.reponses = {IDYES, IDNO};
    PiloteModal pilote;
    pilote.Puis([&](QDialog&) {
        TMonMask* q5 = nullptr;
        for (const auto& ligne : k.LaListeDesLignes)
            for (TMonMask* m : ligne)
                if (m->Individu == 2 && m->Question == 5)
                    q5 = m;
        ASSERT_NE(q5, nullptr);
        QTest::mouseDClick(q5, Qt::LeftButton);
        ASSERT_TRUE(k.Correction);
        q5->SetTexte(QString());
        Tape(q5, QStringLiteral("19"));
        EXPECT_FALSE(k.Correction);
        if (k.isVisible())
            k.close();
    });
    k.Execute(&saisie, 1, 5, false);
    const QString question = QStringLiteral("Individu 2 : effacer ces réponses hors du parcours : Q2, Q3 ?");
    const QStringList vues = boites.vues.filter(QStringLiteral("hors du parcours"));
    ASSERT_EQ(vues.size(), 1) << boites.vues.join(u'\n').toStdString();
    EXPECT_TRUE(vues[0].endsWith(u'|' + question)) << vues[0].toStdString();

    const QByteArray apres = octets();
    EXPECT_EQ(fiche(apres, 1), fiche(avant, 1));
    const QByteArray ficheApres = fiche(apres, 2);
    for (int q = 1; q <= 5; ++q) {
        SCOPED_TRACE(q);
        if (q == 5)
            EXPECT_NE(cellule(ficheApres, q), cellule(ficheAvant, q));
        else
            EXPECT_EQ(cellule(ficheApres, q).toHex(' ').toStdString(),
                      cellule(ficheAvant, q).toHex(' ').toStdString());
    }
}

TEST(SaisieKilometrique, FermerPendantUneCorrection)
{
    EtudeKilo etude(2);
    const QByteArray avant = etude.Octets();
    TSaisieKilometrique k;
    BoitesKilo boites;
    boites.reponses = {IDCANCEL, IDNO};
    LanceKilo(etude, k, [&] {
        QTest::mouseDClick(k.LaListeDesLignes[0][0], Qt::LeftButton);
        ASSERT_TRUE(k.Correction);
        k.close();
        EXPECT_TRUE(k.isVisible());
        k.close();
        EXPECT_FALSE(k.isVisible());
    });
    const QString question =
        QStringLiteral("Saisie|Voulez-vous enregistrer les corrections de l'individu courant ?");
    EXPECT_EQ(boites.vues, (QStringList{question, question}));
    EXPECT_EQ(etude.Octets(), avant);
}

TEST(SaisieKilometrique, EnrichissementEtRecherche)
{
    EtudeKilo etude(0);
    TSaisieKilometrique k;
    BoitesKilo boites;
    const auto tape = [](const QString& texte) { return PiloteModal::Tape("Edit1", texte); };
    LanceKilo(etude, k, [&] {
        PiloteModal dialogues;
        dialogues.Puis(tape(QStringLiteral("l5")))
            .Puis(tape(QStringLiteral("Nouveau")))
            .Puis(tape(QStringLiteral("L2")))
            .Puis(tape(QStringLiteral("Neuf")))
            .Puis([](QDialog& d) {
                auto* e = d.findChild<QLineEdit*>(QStringLiteral("Edit1"));
                e->setText(QStringLiteral("neu"));
                PiloteModal::Clique("Button1")(d);
                PiloteModal::Clique("Button2")(d);
            });
        // An existing label typed in another case answers with its code.
        k.EnrichBtnClick();
        EXPECT_EQ(Champ(k, 1)->text(), QStringLiteral("05"));
        EXPECT_EQ(k.Param->GetQuestion(1)->GetAsString(), QStringLiteral("L5"));
        EXPECT_EQ(k.FQuestion, 2);

        k.AllerA(1);
        k.EnrichBtnClick();
        EXPECT_EQ(k.Param->GetQuestion(1)->NbReponses(), 13);
        EXPECT_EQ(Champ(k, 1)->text(), QStringLiteral("13"));

        k.AllerA(1);
        k.lb_Reponses->setCurrentRow(12);
        k.ModifierEnrichissement1Click();
        EXPECT_EQ(k.lb_Reponses->item(12)->text(), QStringLiteral("13 - Nouveau"));
        {
            // Nobody holds the enrichment file any more.
            TvultarParam autre;
            autre.SetNom(etude.nom);
            autre.SetEstOuvert(true);
            EXPECT_TRUE(autre.BlockEnrichi());
            autre.DeBlockEnrichi();
        }
        k.ModifierEnrichissement1Click();
        EXPECT_EQ(k.lb_Reponses->item(12)->text(), QStringLiteral("13 - Neuf"));

        k.Rechercher1Click();
        EXPECT_EQ(k.lb_Reponses->currentRow(), 12);

        // A double-clicked line answers with its number.
        k.lb_Reponses->setCurrentRow(2);
        emit k.lb_Reponses->itemDoubleClicked(k.lb_Reponses->item(2));
        EXPECT_EQ(Champ(k, 1)->text(), QStringLiteral("03"));
        EXPECT_EQ(k.FQuestion, 2);
    });
    EXPECT_EQ(boites.vues, QStringList{QStringLiteral(
                               "Saisie pour Vultar 7|Impossible de modifier la réponse car elle est déjà "
                               "présente dans la liste des réponses.")});
}

TEST(SaisieKilometrique, UnEnregistrementRefuseEstSignaleEtLaLigneGardee)
{
    EtudeKilo etude(1);
    const QByteArray avant = etude.Octets();
    int echecs = 0;
    TvultarSaisie::SetFabriqueFlux([&echecs](std::unique_ptr<TFileStream> f) -> std::unique_ptr<TFluxSaisie> {
        return std::make_unique<FluxKiloEnEchec>(std::move(f), echecs);
    });
    TSaisieKilometrique k;
    BoitesKilo boites;
    boites.reponses = {IDYES, IDOK, IDYES};
    LanceKilo(etude, k, [&] {
        k.AllerA(7);
        echecs = 1000;
        Tape(Champ(k, 7), QStringLiteral("42"));
        EXPECT_FALSE(k.Critique);
        EXPECT_EQ(k.LaListeDesLignes.size(), 1u);
        EXPECT_EQ(k.LblNoInd->text(), QStringLiteral("   Saisie de l'individu 2"));
        EXPECT_EQ(Champ(k, 7)->text(), QStringLiteral("42"));
        EXPECT_EQ(etude.Octets(), avant);
        // The keyboard goes on in the row's last field, no click needed;
        // once the disk takes it again, the same row is stored.
        EXPECT_EQ(k.focusWidget(), Champ(k, 7));
        echecs = 0;
        ASSERT_NE(k.focusWidget(), nullptr);
        QTest::keyClick(k.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(k.LaListeDesLignes.size(), 2u);
    });
    TvultarSaisie::SetFabriqueFlux({});
    ASSERT_EQ(boites.vues.size(), 3);
    EXPECT_TRUE(boites.vues[1].startsWith(QStringLiteral("Saisie|Problème"))) << boites.vues[1].toStdString();
    EXPECT_EQ(etude.Nombre(), 2);
    EXPECT_EQ(etude.Lit(2)[1], QStringLiteral("42"));
}

TEST(SaisieKilometrique, ToucheEnRelachementSansRepetition)
{
    EtudeKilo etude(0);
    TSaisieKilometrique k;
    BoitesKilo boites;
    LanceKilo(etude, k, [&] {
        const auto relache = [&](Qt::Key touche, Qt::KeyboardModifiers mod = Qt::NoModifier,
                                 bool repete = false) {
            QKeyEvent e(QEvent::KeyRelease, touche, mod, QString(), repete);
            QApplication::sendEvent(k.LeMaskEditCourant, &e);
        };
        relache(Qt::Key_Tab, Qt::NoModifier, true);
        EXPECT_EQ(k.FQuestion, 1) << "auto-repeat";
        relache(Qt::Key_Return);
        EXPECT_EQ(k.FQuestion, 1) << "Enter that went down elsewhere";
        QTest::keyClick(k.LeMaskEditCourant, Qt::Key_Return);
        EXPECT_EQ(k.FQuestion, 2);
        relache(Qt::Key_Tab, Qt::AltModifier);
        EXPECT_EQ(k.FQuestion, 2) << "Alt+Tab";
        QTest::keyClick(k.LeMaskEditCourant, Qt::Key_Down);
        EXPECT_EQ(k.FQuestion, 3);
        QTest::keyClick(k.LeMaskEditCourant, Qt::Key_Up);
        EXPECT_EQ(k.FQuestion, 2);
        QTest::keyClick(k.LeMaskEditCourant, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(k.FQuestion, 7);
        QTest::keyClick(k.LeMaskEditCourant, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(k.FQuestion, 1);
        // Tab stays with the screen: the focus does not leave the row.
        QTest::keyClick(k.LeMaskEditCourant, Qt::Key_Tab);
        EXPECT_EQ(k.FQuestion, 2);
        EXPECT_EQ(k.LeMaskEditCourant, Champ(k, 2));

        Tape(Champ(k, 2), QStringLiteral("5"));
        boites.reponses = {IDYES};
        k.sbRAZ->click();
        EXPECT_EQ(Champ(k, 2)->LeTexte().trimmed(), QStringLiteral(","));
        EXPECT_EQ(k.FQuestion, 1);
    });
    EXPECT_EQ(boites.vues,
              QStringList{QStringLiteral("Saisie|Voulez-vous mettre la fiche courante à zéro ?")});
}

TEST(SaisieKilometrique, UneCorrectionEnCoursEtLaLigneParquee)
{
    EtudeKilo etude(3);
    TSaisieKilometrique k;
    BoitesKilo boites;
    boites.reponses = {IDNO, IDYES};
    LanceKilo(etude, k, [&] {
        QTest::mouseDClick(k.LaListeDesLignes[0][0], Qt::LeftButton);
        ASSERT_TRUE(k.Correction);
        TMonMask* courant = k.LeMaskEditCourant;
        // No to the store question: nothing moves.
        QTest::mouseDClick(k.LaListeDesLignes[1][8], Qt::LeftButton);
        EXPECT_TRUE(k.Correction);
        EXPECT_EQ(k.LeMaskEditCourant, courant);
        EXPECT_EQ(k.LesPanels.front()->Individu, 1);
        // The parked new row ends the correction.
        ASSERT_EQ(k.LaListeDesLignes.back().front()->Individu, 4);
        QTest::mouseDClick(k.LaListeDesLignes.back()[0], Qt::LeftButton);
        EXPECT_FALSE(k.Correction);
        EXPECT_EQ(k.LesPanels.front()->Individu, 4);
        EXPECT_EQ(k.LaListeDesLignes.size(), 3u);
        EXPECT_TRUE(k.LaListeDesLignes[0][0]->EstDesactive());
        EXPECT_FALSE(k.LesPanels.front()->EstDesactive());
    });
    EXPECT_EQ(boites.vues.size(), 2);
    EXPECT_EQ(etude.Nombre(), 3);
    EXPECT_EQ(etude.Lit(1), (QStringList{QStringLiteral("L1"), QStringLiteral("1")}));
}

TEST(SaisieKilometrique, SeuleAvecSesPropresObjets)
{
    EtudeKilo etude(2);
    QWidget appelant;
    appelant.show();
    TSaisieKilometrique k;
    BoitesKilo boites;
    boites.reponses = {IDYES};
    size_t lignes = 0;
    PiloteModal pilote;
    pilote.Puis([&](QDialog&) {
        lignes = k.LaListeDesLignes.size();
        k.AllerA(7);
        Tape(Champ(k, 7), QStringLiteral("11"));
        k.close();
    });
    k.Execute(&appelant, etude.nom + QStringLiteral(".S001"));
    EXPECT_FALSE(appelant.isVisible());
    EXPECT_EQ(lignes, 2u);
    EXPECT_EQ(etude.Nombre(), 3);
    EXPECT_EQ(etude.Lit(3)[1], QStringLiteral("11"));

    // A questionnaire without questions is refused before anything shows.
    QTemporaryDir vide;
    const QString nom = vide.filePath(QStringLiteral("VIDE"));
    {
        TvultarParam p;
        p.SetNom(nom);
        p.sauvegarde(21);
    }
    TSaisieKilometrique k2;
    k2.Execute(nullptr, nom + QStringLiteral(".S001"));
    EXPECT_EQ(boites.vues.last(),
              QStringLiteral("Saisie|Ce fichier ne contient pas de questions\nImpossible de saisir"));
}

// A command the model refuses (the enrichment file cannot be written: a
// folder stands in its place) is reported in a box; the screen stays open on
// the respondent being keyed, with what was typed.
TEST(SaisieKilometrique, UneCommandeRefuseeEstSignaleeEtLIndividuGarde)
{
    struct Cas
    {
        const char* commande;
        std::function<void(TSaisieKilometrique&)> lance;
    };
    const Cas cas[] = {
        {"bouton Enrichissement",
         [](TSaisieKilometrique& k) { QTest::mouseClick(k.EnrichBtn, Qt::LeftButton); }},
        {"menu Enrichir",
         [](TSaisieKilometrique& k) { k.findChild<QAction*>(QStringLiteral("Enrichir1"))->trigger(); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.commande);
        EtudeKilo etude(0);
        ASSERT_TRUE(QDir().mkpath(FichiersAnnexes::PourEcriture(etude.param.Nom(), QStringLiteral(".e2"))));
        TSaisieKilometrique k;
        BoitesKilo boites;
        LanceKilo(etude, k, [&] {
            Tape(Champ(k, 1), QStringLiteral("05"));
            Tape(Champ(k, 2), QStringLiteral("1234500"));
            k.AllerA(1);
            PiloteModal dialogues;
            dialogues.Puis(PiloteModal::Tape("Edit1", QStringLiteral("Nouveau")));
            c.lance(k);
            EXPECT_TRUE(k.isVisible());
            EXPECT_EQ(boites.vues.size(), 1);
            EXPECT_EQ(Champ(k, 1)->text(), QStringLiteral("05"));
            EXPECT_EQ(k.Param->GetQuestion(1)->GetAsString(), QStringLiteral("L5"));
            EXPECT_EQ(Champ(k, 2)->text(), QStringLiteral("12345,00"));
            EXPECT_EQ(k.lb_Reponses->count(), 12);
        });
        ASSERT_FALSE(boites.vues.isEmpty());
        EXPECT_TRUE(boites.vues.first().startsWith(QStringLiteral("Saisie pour Vultar 7|")))
            << boites.vues.first().toStdString();
    }
}

// Selecting the whole field, deleting it and typing a digit used to shorten
// the field's text below its mask, and the digit was written past it: the
// screen died and the respondent being keyed was lost.
TEST(SaisieKilometrique, CtrlADeleteEtUnChiffre)
{
    EtudeKilo etude(0);
    TSaisieKilometrique k;
    BoitesKilo boites;
    LanceKilo(etude, k, [&] {
        TMonMask* champ = Champ(k, 1);
        ASSERT_NE(champ, nullptr);
        // Otherwise the caret at the end after Ctrl+A moves on at once.
        k.SautAutomatique1->setChecked(false);
        champ->setFocus();
        Tape(champ, QStringLiteral("1"));
        QTest::keyClick(champ, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(champ->selectedText(), champ->text());
        QTest::keyClick(champ, Qt::Key_Delete);
        EXPECT_EQ(champ->text(), QStringLiteral("__"));
        QTest::keyClick(champ, Qt::Key_5);
        EXPECT_EQ(champ->text(), QStringLiteral("5_"));
        QTest::keyClick(champ, Qt::Key_Tab);
        EXPECT_EQ(k.FQuestion, 2);
        EXPECT_EQ(k.Param->GetQuestion(1)->GetAsString(), QStringLiteral("L5"));
    });
}

// Back on an answered field, its answer is selected: a shorter answer
// typed replaces it instead of overwriting its first places ("5" over
// "12" once made "52").
TEST(SaisieKilometrique, UnChampRevuMontreSaReponseSelectionnee)
{
    EtudeKilo etude(0);
    TSaisieKilometrique k;
    BoitesKilo boites;
    LanceKilo(etude, k, [&] {
        Tape(Champ(k, 1), QStringLiteral("12"));
        ASSERT_EQ(k.FQuestion, 2);
        QTest::keyClick(Champ(k, 2), Qt::Key_PageUp);
        ASSERT_EQ(k.FQuestion, 1);
        TMonMask* champ = Champ(k, 1);
        EXPECT_EQ(champ->selectedText(), QStringLiteral("12"));
        EXPECT_EQ(champ->cursorPosition(), 0);
        QTest::keyClicks(champ, QStringLiteral("5"));
        QTest::keyClick(champ, Qt::Key_Tab);
        EXPECT_EQ(k.FQuestion, 2);
        EXPECT_EQ(k.Param->GetQuestion(1)->GetAsString(), QStringLiteral("L5"));
        EXPECT_EQ(champ->text(), QStringLiteral("05"));

        // Full, the field beeps on a key more when the next field is not
        // taken by itself.
        k.SautAutomatique1->setChecked(false);
        QTest::keyClick(Champ(k, 2), Qt::Key_PageUp);
        ScopedBeepCounter bips;
        QTest::keyClicks(champ, QStringLiteral("071"));
        EXPECT_EQ(champ->text(), QStringLiteral("07"));
        EXPECT_EQ(bips.Count(), 1);
    });
}

// A date refused stays in its field, selected, as the window and quick entry
// leave it: corrected in place, or replaced by the next value typed.
TEST(SaisieKilometrique, UneDateRefuseeResteSelectionnee)
{
    EtudeDateKilo etude;
    TSaisieKilometrique k;
    BoitesKilo boites;
    LanceKilo(etude, k, [&] {
        TMonMask* date = Champ(k, 1);
        ASSERT_NE(date, nullptr);
        const struct
        {
            const char* tape;
            const char* montre;
            const char* message;
        } cas[] = {
            // A day its month does not have is named; a date that reads as
            // none is said incorrect, the field showing its form.
            {"31022020", "31/02/2020", "   Date incorrecte : le 31/02/2020 n'existe pas."},
            {"29021991", "29/02/1991", "   Date incorrecte : le 29/02/1991 n'existe pas."},
            {"99131990", "99/13/1990", "   Date incorrecte"},
            {"31121899", "31/12/1899", "   Date inférieure à la date minimum (01/01/1900)"},
        };
        QApplication::setActiveWindow(&k);
        date->setFocus();
        date->setCursorPosition(0);
        for (const auto& c : cas) {
            SCOPED_TRACE(c.tape);
            // After a refusal, what is typed replaces the value refused.
            QTest::keyClicks(date, QString::fromLatin1(c.tape));
            EXPECT_EQ(k.FQuestion, 1);
            EXPECT_EQ(k.LblErreur->text(), QString::fromUtf8(c.message));
            EXPECT_EQ(date->text(), QString::fromLatin1(c.montre));
            EXPECT_EQ(date->selectedText(), QString::fromLatin1(c.montre));
            EXPECT_EQ(QApplication::focusWidget(), date);
        }
        // The next value typed replaces it whole.
        QTest::keyClicks(date, QStringLiteral("14071989"));
        EXPECT_EQ(k.FQuestion, 2);
        EXPECT_EQ(date->text(), QStringLiteral("14/07/1989"));
        EXPECT_EQ(k.Param->GetQuestion(1)->GetAsString(), QStringLiteral("14/07/1989"));
    });
}

// A study may start on a question no one types in: an identifier the
// program makes, or the key cell a member's records start with. The row
// starts in the first field that takes typing, so that the operator's first
// key is stored, and every new row starts there again; Tab and Page Down
// pressed while the keyboard is elsewhere in the window bring it back to
// the row. The stored records are read back by a reader of their own.
TEST(SaisieKilometrique, LaLigneCommenceAuPremierChampQuiSeTape)
{
    struct Cas
    {
        const char* nom;
        std::function<std::unique_ptr<TVultarQuestion>()> premiere;
    };
    const Cas cas[] = {
        {"identifiant",
         [] {
             auto q = New<TVultarGUID>();
             q->FTitre.Add(QStringLiteral("Identifiant"));
             return std::unique_ptr<TVultarQuestion>(std::move(q));
         }},
        {"variable clé",
         [] {
             auto q = New<TvultarVarClef>();
             q->FTitre.Add(QStringLiteral("Foyer"));
             return std::unique_ptr<TVultarQuestion>(std::move(q));
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dossier;
        const QString nom = dossier.filePath(QStringLiteral("PREMIER"));
        {
            TvultarParam p;
            p.SetNom(nom);
            p.AjouteVraiChamps(c.premiere());
            p.AjouteVraiChamps(KiloQuali({QStringLiteral("Oui"), QStringLiteral("Non")}));
            p.AjouteVraiChamps(KiloQuanti(0, 99, 0, 2));
            p.sauvegarde(21);
        }
        struct
        {
            TvultarParam param;
            TvultarSaisie saisie;
        } etude;
        etude.param.SetNom(nom);
        etude.param.SetEstOuvert(true);
        etude.saisie.SetParam(&etude.param);
        etude.saisie.SetExtension(QStringLiteral("S001"));
        etude.saisie.Fabrique();
        etude.saisie.SetOuvert(false);
        etude.saisie.SetReadOnly(true);

        TSaisieKilometrique k;
        BoitesKilo boites;
        boites.reponses = {IDYES, IDYES};
        LanceKilo(etude, k, [&] {
            QApplication::setActiveWindow(&k);
            EXPECT_EQ(k.FQuestion, 2);
            EXPECT_EQ(QApplication::focusWidget(), Champ(k, 2));
            // The operator's keys, where the keyboard is.
            const auto tape = [](const QString& texte) {
                if (QWidget* w = QApplication::focusWidget())
                    QTest::keyClicks(w, texte);
                else
                    ADD_FAILURE() << "no widget takes \"" << texte.toStdString() << "\"";
            };
            tape(QStringLiteral("2"));
            tape(QStringLiteral("45"));
            EXPECT_EQ(k.Saisie->NombreIndividu(), 1);
            EXPECT_EQ(k.FQuestion, 2);
            EXPECT_EQ(QApplication::focusWidget(), Champ(k, 2));
            // The keyboard sent to the window itself comes back to the row.
            for (const Qt::Key touche : {Qt::Key_Tab, Qt::Key_PageDown}) {
                k.setFocus();
                QTest::keyClick(&k, touche);
                EXPECT_EQ(QApplication::focusWidget(), Champ(k, 2)) << touche;
            }
            tape(QStringLiteral("1"));
            tape(QStringLiteral("07"));
            EXPECT_EQ(k.Saisie->NombreIndividu(), 2);
        });
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetOuvert(true);
        ASSERT_EQ(s.NombreIndividu(), 2);
        s.SetIndividu(1);
        EXPECT_EQ(p.GetQuestion(2)->GetAsString(), QStringLiteral("Non"));
        EXPECT_EQ(p.GetQuestion(3)->GetAsString(), QStringLiteral("45"));
        s.SetIndividu(2);
        EXPECT_EQ(p.GetQuestion(2)->GetAsString(), QStringLiteral("Oui"));
        EXPECT_EQ(p.GetQuestion(3)->GetAsString(), QStringLiteral("7"));
    }
}

namespace {

// Dates and numbers in turn (1 and 3 dates, 2 and 4 numbers of two
// characters); no respondent.
struct EtudeDatesKilo
{
    QTemporaryDir dossier;
    QString nom;
    TvultarParam param;
    TvultarSaisie saisie;

    EtudeDatesKilo()
    {
        nom = dossier.filePath(QStringLiteral("DATES"));
        FabriqueDatesKilo(nom, {QStringLiteral("Date 1"), QStringLiteral("Date 2")}, param, saisie);
    }
    // The four answers of stored respondent n, read by a reader of its own,
    // joined by " | ".
    std::string Fiche(int n) const
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetOuvert(true);
        if (n > s.NombreIndividu())
            return "(none)";
        s.SetIndividu(n);
        QStringList l;
        for (int q = 1; q <= 4; ++q) {
            // Dates as typed, JJ/MM/AAAA.
            if (auto* date = dynamic_cast<TvultarDate*>(p.GetQuestion(q)))
                date->regroupe = 5;
            l << p.GetQuestion(q)->GetAsString();
        }
        return l.join(QStringLiteral(" | ")).toStdString();
    }
    // The same answers read from respondent n's bytes by the record's own
    // layout, with no reader of the program: the classic layout's records
    // follow one another after the file's header, each a date cell (a status
    // byte, then YYYYMMDD as a little-endian int32), a number cell (a status
    // byte, then a 6-byte real), a date cell, a number cell: 24 bytes. A
    // status 0 is a question left without an answer.
    std::string Octets(int n) const
    {
        QFile f(dossier.filePath(QStringLiteral("DATES.S001")));
        if (!f.open(QIODevice::ReadOnly))
            return "(unreadable)";
        const QByteArray tout = f.readAll();
        // A 255-byte header, "\x1bSaisie Vultar pour windows\x1a" and zeros.
        constexpr int kEntete = 255;
        if (tout.size() < kEntete || !tout.startsWith("\x1bSaisie Vultar pour windows\x1a") ||
            (tout.size() - kEntete) % 24 != 0)
            return "(not a data file of whole records)";
        if (tout.size() < kEntete + n * 24)
            return "(none)";
        const auto octet = [&](int i) { return quint8(tout.at(kEntete + (n - 1) * 24 + i)); };
        QStringList l;
        for (int debut = 0; debut < 24; debut += 12) {
            if (octet(debut) == 0) {
                l << QString();
            } else {
                const qint32 ymd = qint32(octet(debut + 1) | octet(debut + 2) << 8 | octet(debut + 3) << 16 |
                                          quint32(octet(debut + 4)) << 24);
                l << QStringLiteral("%1/%2/%3")
                         .arg(ymd % 100, 2, 10, QLatin1Char('0'))
                         .arg(ymd / 100 % 100, 2, 10, QLatin1Char('0'))
                         .arg(ymd / 10000);
            }
            const int c = debut + 5;
            if (octet(c) == 0 || octet(c + 1) == 0) {
                l << (octet(c) == 0 ? QString() : QStringLiteral("0"));
                continue;
            }
            // value = (-1)^s x 2^(e-129) x (1 + f / 2^39)
            quint64 fraction = quint64(octet(c + 6) & 0x7F) << 32;
            for (int i = 0; i < 4; ++i)
                fraction |= quint64(octet(c + 2 + i)) << (8 * i);
            const double valeur = (octet(c + 6) & 0x80 ? -1.0 : 1.0) * std::ldexp(1.0, octet(c + 1) - 129) *
                                  (1.0 + double(fraction) / std::ldexp(1.0, 39));
            l << QString::number(valeur);
        }
        return l.join(QStringLiteral(" | ")).toStdString();
    }
};

// The operator's keys, where the keyboard is.
void TapeIci(const QString& texte)
{
    if (QWidget* w = QApplication::focusWidget())
        QTest::keyClicks(w, texte);
}
void ToucheIci(Qt::Key touche)
{
    if (QWidget* w = QApplication::focusWidget())
        QTest::keyClick(w, touche);
}

} // namespace

// Keyed from paper, a full date goes on by itself, and the Enter typed
// after it out of habit confirms that skip instead of passing the next
// question; a second Enter in the empty field passes it, as it always did.
TEST(SaisieKilometrique, LEntreeApresUnSautAutomatiqueLeConfirme)
{
    EtudeDatesKilo etude;
    TSaisieKilometrique k;
    BoitesKilo boites;
    boites.reponses = {IDYES, IDYES};
    LanceKilo(etude, k, [&] {
        QApplication::setActiveWindow(&k);
        // Row 1: each full answer followed by Enter.
        TapeIci(QStringLiteral("01021985"));
        EXPECT_EQ(k.FQuestion, 2);
        ToucheIci(Qt::Key_Return);
        EXPECT_EQ(k.FQuestion, 2);
        EXPECT_EQ(QApplication::focusWidget(), Champ(k, 2));
        TapeIci(QStringLiteral("12"));
        EXPECT_EQ(k.FQuestion, 3);
        ToucheIci(Qt::Key_Return);
        EXPECT_EQ(k.FQuestion, 3);
        TapeIci(QStringLiteral("03041990"));
        ToucheIci(Qt::Key_Return);
        EXPECT_EQ(k.FQuestion, 4);
        TapeIci(QStringLiteral("34"));
        ASSERT_EQ(k.Saisie->NombreIndividu(), 1);
        // Row 2: Enter after the date, then Enter again in the empty field.
        EXPECT_EQ(k.FQuestion, 1);
        TapeIci(QStringLiteral("05061970"));
        ToucheIci(Qt::Key_Return);
        EXPECT_EQ(k.FQuestion, 2);
        ToucheIci(Qt::Key_Return);
        EXPECT_EQ(k.FQuestion, 3);
        TapeIci(QStringLiteral("07081975"));
        EXPECT_EQ(k.FQuestion, 4);
        TapeIci(QStringLiteral("56"));
        EXPECT_EQ(k.Saisie->NombreIndividu(), 2);
    });
    EXPECT_EQ(etude.Fiche(1), "01/02/1985 | 12 | 03/04/1990 | 34");
    EXPECT_EQ(etude.Fiche(2), "05/06/1970 |  | 07/08/1975 | 56");
    EXPECT_EQ(etude.Octets(1), "01/02/1985 | 12 | 03/04/1990 | 34");
    EXPECT_EQ(etude.Octets(2), "05/06/1970 |  | 07/08/1975 | 56");
}

// A question passed without typing stores no answer, whatever the
// respondent above answered to it; each key that passes a field alike.
TEST(SaisieKilometrique, UnChampPasseSansRienTaperNeStockeRien)
{
    for (const Qt::Key passe : {Qt::Key_Tab, Qt::Key_PageDown, Qt::Key_Down}) {
        SCOPED_TRACE(passe);
        EtudeDatesKilo etude;
        TSaisieKilometrique k;
        BoitesKilo boites;
        boites.reponses = {IDYES, IDYES};
        LanceKilo(etude, k, [&] {
            QApplication::setActiveWindow(&k);
            TapeIci(QStringLiteral("01021985"));
            TapeIci(QStringLiteral("12"));
            TapeIci(QStringLiteral("03041990"));
            TapeIci(QStringLiteral("34"));
            ASSERT_EQ(k.Saisie->NombreIndividu(), 1);
            TapeIci(QStringLiteral("05061970"));
            ASSERT_EQ(k.FQuestion, 2);
            ToucheIci(passe);
            ASSERT_EQ(k.FQuestion, 3);
            TapeIci(QStringLiteral("07081975"));
            ASSERT_EQ(k.FQuestion, 4);
            TapeIci(QStringLiteral("56"));
            EXPECT_EQ(k.Saisie->NombreIndividu(), 2);
        });
        EXPECT_EQ(etude.Fiche(2), "05/06/1970 |  | 07/08/1975 | 56");
        EXPECT_EQ(etude.Octets(2), "05/06/1970 |  | 07/08/1975 | 56");
    }
}
