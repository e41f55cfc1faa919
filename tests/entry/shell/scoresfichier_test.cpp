// A data file's scores keep one reading, whatever document the study opens
// with: records stored by a study without a document of its own, then the
// same answers stored with a readable document, a cut one, an empty one and
// one that is no document at all, give the same score cells on every road
// of entry (the window, quick entry, keyed entry, touch entry, random
// generation); the opening, the data sheet's confirm of a corrected open
// text and the recalculation leave the stored score cells as they are, and
// the recalculation says what it changed. A document that does not read is
// told at the opening. Both record layouts.
//
// The records are judged by their layout alone: each computed cell decoded
// from its status byte and its number (a six-byte real in the old layout, a
// double in the stream layout), the closed codes from their cell; the
// scores expected are worked out here from the scores table.
//
// Q1 takes up to 3 of A (2), B (no score), C (5), D (-1); Q2 takes one of
// X (no score), Y (3), Z (0); Q3 is an open text; Q4 = S1, Q5 = S2.
#include "fenetresfixture.h"
#include "feuilledonnees.h"
#include "pilotemodal.h"

#include "entry/options/exportetexte.h"
#include "entry/screens/reglessaisierapide.h"
#include "entry/screens/tmonmask.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/screens/tsaisierapide.h"
#include "entry/screens/tvultargrid.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tmarlcxcombobox.h"
#include "entry/touch/scenariotactile.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"

#include <array>
#include <cmath>
#include <cstring>
#include <iostream>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

namespace {

const QString kCode = QStringLiteral("S001");
const double V = TVultarQuestion::ScoreVierge;
const double kScoresQ1[] = {2, V, 5, -1};
const double kScoresQ2[] = {V, 3, 0};

// The answers of one respondent: Q1's codes and Q2's as typed, Q3's text.
struct Repondant
{
    QString q1, q2, q3;
};
// B alone and X alone hold no score; A with C, and A, B and C, add their
// scores; D alone and Z score below and at 0.
const QList<Repondant> kRepondants = {{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("seul")},
                                      {QStringLiteral("13"), QStringLiteral("2"), QStringLiteral("deux")},
                                      {QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("moins")},
                                      {QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("trois")}};

// The score cell the codes call for, as the data file shows it: "" for no
// score (one answer without a score), else the value with two decimals.
QString ScoreAttendu(const double* scores, qint32 nombre, const QList<qint32>& codes)
{
    if (codes.isEmpty())
        return QString();
    if (codes.size() == 1 && (codes[0] < 1 || codes[0] > nombre || scores[codes[0] - 1] == V))
        return QString();
    double somme = 0;
    for (qint32 c : codes)
        if (c >= 1 && c <= nombre && scores[c - 1] != V)
            somme += scores[c - 1];
    return QString::number(somme, 'f', 2);
}

// One record read by its layout.
struct Fiche
{
    QList<qint32> q1, q2;
    QString q3, s1, s2;
    QByteArray cellulesScores; // Q4's and Q5's cells, raw
};

quint32 Mot(const char* p)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(p[i]);
    return v;
}

// The six-byte real: biased exponent in byte 0, sign in bit 7 of byte 5,
// then a 39-bit fraction from byte 5 down to byte 1.
double Reel48(const char* p)
{
    const quint8 exposant = quint8(p[0]);
    if (exposant == 0)
        return 0;
    double fraction = quint8(p[5]) & 0x7F;
    for (int i = 4; i >= 1; --i)
        fraction = fraction * 256 + quint8(p[i]);
    const double v = std::ldexp(1.0 + fraction / std::ldexp(1.0, 39), exposant - 129);
    return (quint8(p[5]) & 0x80) ? -v : v;
}

double Double(const char* p)
{
    quint64 bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | quint8(p[i]);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

class ScoresFichier : public FenetresTest
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        // Touch entry writes its load log in the current folder.
        FDossierCourant = QDir::currentPath();
        QDir::setCurrent(Chemin(QString()));
    }
    void TearDown() override
    {
        fenetre.reset();
        QDir::setCurrent(FDossierCourant);
        FenetresTest::TearDown();
    }

    // The study in `dossier`, in record layout `version`, with an empty
    // data file.
    void EcritEtude(const QString& dossier, quint8 version)
    {
        QDir().mkpath(dossier);
        base = QDir(dossier).filePath(QStringLiteral("QUIZ"));
        couche = version;
        {
            TvultarParam p;
            p.SetNom(base);
            auto q1 = etudedemo::Ferme(
                QStringLiteral("Vos choix ?"), 3,
                {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
            auto q2 = etudedemo::Ferme(QStringLiteral("Votre avis ?"), 1,
                                       {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
            for (qint32 r = 1; r <= 4; ++r)
                q1->SetLesScore(r, kScoresQ1[r - 1] == V ? 0 : kScoresQ1[r - 1]);
            q1->SetScoreVierge(2);
            for (qint32 r = 1; r <= 3; ++r)
                q2->SetLesScore(r, kScoresQ2[r - 1] == V ? 0 : kScoresQ2[r - 1]);
            q2->SetScoreVierge(1);
            p.AjouteVraiChamps(std::move(q1));
            p.AjouteVraiChamps(std::move(q2));
            p.AjouteVraiChamps(etudedemo::Texte(QStringLiteral("Pourquoi ?"), 20));
            for (const char* formule : {"S1", "S2"}) {
                auto calcul = New<TvultarCalcul>();
                calcul->FTitre.Add(QString::fromLatin1(formule));
                calcul->SetFormule(QString::fromLatin1(formule));
                calcul->SetNbDecimal(2);
                p.AjouteVraiChamps(std::move(calcul));
            }
            p.sauvegarde(version);
        }
        donnees = base + QLatin1Char('.') + kCode;
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(base);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(kCode);
        ASSERT_TRUE(s.Fabrique());
    }

    // The document the designer's program writes for the study.
    QByteArray DocumentLisible() const
    {
        TLDVNode d;
        EXPECT_TRUE(d.LoadVultar(base + QStringLiteral(".P")));
        const QString fichier = base + QStringLiteral("-modele.fge");
        EXPECT_TRUE(d.SaveToFile(fichier, false, false, QFileInfo(base).path()));
        const QByteArray octets = Lit(fichier);
        QFile::remove(fichier);
        return octets;
    }

    void Ouvre()
    {
        fenetre = std::make_unique<TFoPrinc>();
        TFoPrinc& f = *fenetre;
        ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        f.VisuFiche = false;
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
        f.TimeSafe = 0;
    }

    // The respondents entered question by question.
    void ParFenetre()
    {
        TFoPrinc& f = *fenetre;
        for (const Repondant& r : kRepondants) {
            SCOPED_TRACE(r.q1.toStdString());
            ASSERT_EQ(f.Question(), 1);
            QTest::keyClicks(f.SaisieQuali, r.q1);
            f.TimeSafe = 0;
            QTest::keyClick(f.SaisieQuali, Qt::Key_PageDown);
            ASSERT_EQ(f.Question(), 2);
            QTest::keyClicks(f.SaisieQuali, r.q2);
            ASSERT_EQ(f.Question(), 3);
            boites.Answer(IDYES);
            f.Edit1->clear();
            QTest::keyClicks(f.Edit1, r.q3);
            QTest::keyClick(f.Edit1, Qt::Key_Return);
            ASSERT_EQ(f.Question(), 1);
        }
    }

    // The quick entry screen: each answer typed in its row, a question
    // taking several answers ended by an empty row.
    void Rapide()
    {
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            auto& ecran = dynamic_cast<TSaisieRapide&>(d);
            QApplication::setActiveWindow(&ecran);
            for (const Repondant& r : kRepondants) {
                SCOPED_TRACE(r.q1.toStdString());
                auto* editeur = ecran.SG1->Editeur();
                const auto tape = [&](const QString& t) {
                    editeur->selectAll();
                    QTest::keyClicks(editeur, t);
                    QTest::keyClick(editeur, Qt::Key_Return);
                };
                ASSERT_EQ(ecran.Regles()->Question, 1);
                for (QChar c : r.q1)
                    tape(QString(c));
                if (ecran.Regles()->Question == 1)
                    QTest::keyClick(editeur, Qt::Key_Return);
                ASSERT_EQ(ecran.Regles()->Question, 2);
                tape(r.q2);
                ASSERT_EQ(ecran.Regles()->Question, 3);
                boites.Answer(IDYES);
                tape(r.q3);
                ASSERT_EQ(ecran.Regles()->Question, 1);
            }
            ecran.reject();
        });
        fenetre->Action(QStringLiteral("Rapide1"))->trigger();
        EXPECT_EQ(pilote.Restantes(), 0);
    }

    // The keyed entry screen: each answer typed in its field, Tab when the
    // field is not full.
    void Kilometrique()
    {
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            auto& ecran = dynamic_cast<TSaisieKilometrique&>(d);
            QApplication::setActiveWindow(&ecran);
            for (const Repondant& r : kRepondants) {
                SCOPED_TRACE(r.q1.toStdString());
                const auto tape = [&](qint32 question, const QString& t) {
                    TMonMask* champ = ecran.LeMaskEditCourant;
                    ASSERT_NE(champ, nullptr);
                    ASSERT_EQ(champ->Question, question);
                    champ->setCursorPosition(0);
                    QTest::keyClicks(champ, t);
                    if (ecran.LeMaskEditCourant == champ && ecran.FQuestion == question)
                        QTest::keyClick(champ, Qt::Key_Tab);
                };
                ASSERT_EQ(ecran.FQuestion, 1);
                for (QChar c : r.q1)
                    tape(1, QString(c));
                if (ecran.FQuestion == 1)
                    QTest::keyClick(ecran.LeMaskEditCourant, Qt::Key_Tab);
                tape(2, r.q2);
                boites.Answer(IDYES);
                tape(3, r.q3);
                ASSERT_EQ(ecran.FQuestion, 1);
            }
            ecran.close();
        });
        fenetre->Action(QStringLiteral("Kilometrique1"))->trigger();
        EXPECT_EQ(pilote.Restantes(), 0);
    }

    // Touch entry, a page for each question: the boxes of the codes, then
    // "Suivant"; the text typed, then "Valider"; the home screen between
    // two respondents.
    void Tactile()
    {
        TFoPrinc& f = *fenetre;
        ASSERT_GE(f.cbModelePCG->count(), 1);
        TFrm_SaisieTactile* form = nullptr;
        scenariotactile::Scenario sc(form);
        sc.Puis([&] {
            form = qobject_cast<TFrm_SaisieTactile*>(QApplication::activeModalWidget()->parentWidget());
            ASSERT_NE(form, nullptr);
            QTest::mouseClick(form->accueil->PBox, Qt::LeftButton);
        });
        for (qsizetype i = 0; i < kRepondants.size(); ++i) {
            const Repondant& r = kRepondants[i];
            if (i > 0)
                sc.Puis(sc.TouchAccueil());
            for (QChar c : r.q1)
                sc.Puis(sc.Case(0, c.digitValue() - 1));
            sc.Puis(sc.Bouton("Bnext"));
            sc.Puis(sc.Case(0, r.q2.toInt() - 1));
            sc.Puis(sc.Bouton("Bnext"));
            sc.Puis(sc.Tape(r.q3));
            sc.Puis(sc.Bouton("BValider"));
        }
        sc.Puis(sc.TouchAccueil());
        sc.Puis([&] {
            boites.Answer(IDYES);
            QTest::keyClick(form, Qt::Key_Escape);
        });
        f.Action(QStringLiteral("Tactile1"))->trigger();
        EXPECT_EQ(sc.Restantes(), 0);
    }

    // Random generation of `n` respondents.
    void Generation(int n)
    {
        PiloteModal pilote;
        pilote.Puis([n](QDialog& d) {
            d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1"))->setValue(n);
            PiloteModal::Clique("OKBtn")(d);
        });
        fenetre->Gnrationalatoire1Click();
        EXPECT_EQ(pilote.Restantes(), 0);
    }

    // The data sheet: question `question` of respondent `individu` typed
    // again, then OK.
    void CorrigeTexte(qint32 individu, const QString& texte, qint32 question = 3)
    {
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            auto* grille = d.findChild<TVultarGrid2*>(QStringLiteral("Etg"));
            ASSERT_NE(grille, nullptr);
            QApplication::setActiveWindow(&d);
            feuilledonnees::Tape(grille, question, individu, texte);
            PiloteModal::Clique("OKBtn")(d);
        });
        boites.Answer(IDYES);
        fenetre->Correctiontableur1Click();
        EXPECT_EQ(pilote.Restantes(), 0);
    }

    // "Recalculer toutes les questions": what it said at the end.
    QString Recalcule()
    {
        boites.Answer(IDYES);
        const qsizetype avant = boites.Log().size();
        fenetre->Recalculer1Click();
        const QStringList textes = boites.Texts();
        return textes.size() > avant ? textes.last() : QString();
    }

    // Every record of the data file, read by its layout.
    QList<Fiche> Fiches() const
    {
        const bool flux = couche > 22;
        const qint32 l1 = flux ? 9 + 3 : 4, l2 = flux ? 9 + 1 : 1, l3 = flux ? 20 + 5 : 20 + 1,
                     lc = flux ? 9 : 7;
        const qint32 cellules = l1 + l2 + l3 + 2 * lc;
        const QByteArray octets = Lit(donnees);
        qint64 taille = cellules;
        if (flux && octets.size() >= 255 + 4)
            taille = Mot(octets.constData() + 255);
        QList<Fiche> l;
        for (qint64 debut = 255; taille >= cellules && debut + taille <= octets.size(); debut += taille) {
            const char* p = octets.constData() + debut + taille - cellules;
            Fiche x;
            const auto codes = [&](const char* c, qint32 nbrRep) {
                QList<qint32> v;
                const quint8 statut = quint8(c[0]);
                if (statut == 0 || statut == 255)
                    return v;
                if (flux) {
                    for (quint32 i = 0; i < Mot(c + 1) && i < quint32(nbrRep); ++i)
                        v << quint8(c[5 + i]);
                } else if (nbrRep == 1) {
                    v << statut;
                } else {
                    for (qint32 i = 0; i < statut && i < nbrRep; ++i)
                        v << quint8(c[1 + i]);
                }
                std::sort(v.begin(), v.end());
                return v;
            };
            const auto nombre = [&](const char* c) {
                const quint8 statut = quint8(c[0]);
                if (statut == 0 || statut == 255)
                    return QString();
                return QString::number(flux ? Double(c + 1) : Reel48(c + 1), 'f', 2);
            };
            x.q1 = codes(p, 3);
            p += l1;
            x.q2 = codes(p, 1);
            p += l2;
            const quint8 statut = quint8(p[0]);
            if (statut != 0 && statut != 255)
                x.q3 = QString::fromLatin1(flux ? QByteArray(p + 5, qBound(0, qint32(Mot(p + 1)), 20))
                                                : QByteArray(p + 1, qMin<int>(statut, 20)));
            p += l3;
            x.cellulesScores = QByteArray(p, 2 * lc);
            x.s1 = nombre(p);
            x.s2 = nombre(p + lc);
            l << x;
        }
        return l;
    }

    // The records from `premier` (0-based) on hold the respondents' answers
    // in turn, and the scores they call for.
    void VerifieSaisies(const QList<Fiche>& fiches, qsizetype premier)
    {
        ASSERT_EQ(fiches.size(), premier + kRepondants.size());
        for (qsizetype i = 0; i < kRepondants.size(); ++i) {
            const Fiche& x = fiches[premier + i];
            const Repondant& r = kRepondants[i];
            SCOPED_TRACE(QStringLiteral("individu %1").arg(premier + i + 1).toStdString());
            QList<qint32> q1;
            for (QChar c : r.q1)
                q1 << c.digitValue();
            EXPECT_EQ(x.q1, q1);
            EXPECT_EQ(x.q2, QList<qint32>{r.q2.toInt()});
            EXPECT_EQ(x.q3, r.q3);
            EXPECT_EQ(x.s1, ScoreAttendu(kScoresQ1, 4, x.q1));
            EXPECT_EQ(x.s2, ScoreAttendu(kScoresQ2, 3, x.q2));
        }
    }

    // The score cells of the respondents stored from `premier` on are those
    // of the first ones, byte for byte.
    void MemesCellules(const QList<Fiche>& fiches, qsizetype premier)
    {
        ASSERT_GE(fiches.size(), premier + kRepondants.size());
        for (qsizetype i = 0; i < kRepondants.size(); ++i)
            EXPECT_EQ(fiches[premier + i].cellulesScores.toHex(' ').toStdString(),
                      fiches[i].cellulesScores.toHex(' ').toStdString())
                << "individu " << premier + i + 1;
    }

    QString base, donnees, FDossierCourant;
    quint8 couche = 21;
    std::unique_ptr<TFoPrinc> fenetre;
};

TEST_F(ScoresFichier, OneReadingWhateverTheDocument)
{
    scenariotactile::EcritModele(Programme());
    qsizetype lues = 0;
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(QStringLiteral("version %1").arg(version).toStdString());
        EcritEtude(Chemin(QStringLiteral("v%1").arg(version)), version);

        // Stored without a document of its own: the classic reading, the
        // file's.
        Ouvre();
        ParFenetre();
        fenetre.reset();
        const QByteArray anciens = Lit(donnees);
        VerifieSaisies(Fiches(), 0);
        {
            // The text export writes the score cells as the file holds them.
            const QString sortie = Chemin(QStringLiteral("export%1.txt").arg(version));
            ASSERT_EQ(ExporteTexte(sortie, QString(), QStringLiteral(";"), false, false, donnees, {}, {},
                                   true, false),
                      0);
            const QStringList lignes =
                QString::fromLatin1(Lit(sortie)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            const QList<Fiche> fiches = Fiches();
            ASSERT_EQ(lignes.size(), fiches.size());
            for (qsizetype i = 0; i < lignes.size(); ++i) {
                const QStringList champs = lignes[i].split(u';');
                ASSERT_GE(champs.size(), 2);
                EXPECT_EQ(champs[champs.size() - 2].trimmed(), QString(fiches[i].s1).replace(u'.', u','))
                    << lignes[i].toStdString();
                EXPECT_EQ(champs.last().trimmed(), QString(fiches[i].s2).replace(u'.', u','))
                    << lignes[i].toStdString();
            }
        }
        const QByteArray lisible = DocumentLisible();

        struct Variante
        {
            const char* nom;
            QByteArray octets;
            const char* motif; // empty: it reads, and nothing is said
            bool tousLesModes;
        };
        const Variante variantes[] = {
            {"readable document", lisible, "", true},
            {"cut document", lisible.left(lisible.size() / 2), "son contenu est coupé ou abîmé", true},
            {"empty document", QByteArray(), "le fichier est vide", false},
            {"no document at all", QByteArray("pas un document\r\n"), "son contenu", false},
        };
        for (const Variante& v : variantes) {
            SCOPED_TRACE(v.nom);
            Ecrit(donnees, anciens);
            Ecrit(base + QStringLiteral(".fge"), v.octets);
            const qsizetype messages = boites.Log().size();
            Ouvre();
            // Told at the opening, never in silence: the file, why, and
            // what the study opens with.
            const QStringList dits = boites.Texts().mid(messages);
            const QString attendu = QStringLiteral("Le document de l'étude %1 ne peut pas être lu : %2")
                                        .arg(base + QStringLiteral(".fge"), QString::fromUtf8(v.motif));
            if (*v.motif == '\0') {
                EXPECT_TRUE(dits.filter(QStringLiteral("Le document de l'étude")).isEmpty())
                    << dits.join(u'|').toStdString();
            } else {
                ASSERT_EQ(dits.filter(QStringLiteral("Le document de l'étude")).size(), 1)
                    << dits.join(u'|').toStdString();
                const QString dit = dits.filter(QStringLiteral("Le document de l'étude")).first();
                EXPECT_TRUE(dit.startsWith(attendu)) << dit.toStdString();
                EXPECT_TRUE(dit.contains(QStringLiteral("L'étude s'ouvre avec le document fait de son "
                                                        "questionnaire %1")
                                             .arg(base + QStringLiteral(".P"))))
                    << dit.toStdString();
            }
            // The opening writes nothing.
            EXPECT_EQ(Lit(donnees), anciens);

            ParFenetre();
            QList<Fiche> fiches = Fiches();
            VerifieSaisies(fiches, 4);
            MemesCellules(fiches, 4);
            if (v.tousLesModes) {
                {
                    SCOPED_TRACE("quick entry");
                    Rapide();
                    fiches = Fiches();
                    VerifieSaisies(fiches, 8);
                    MemesCellules(fiches, 8);
                }
                {
                    SCOPED_TRACE("keyed entry");
                    Kilometrique();
                    fiches = Fiches();
                    VerifieSaisies(fiches, 12);
                    MemesCellules(fiches, 12);
                }
                {
                    SCOPED_TRACE("touch entry");
                    Tactile();
                    fiches = Fiches();
                    VerifieSaisies(fiches, 16);
                    MemesCellules(fiches, 16);
                }
                {
                    SCOPED_TRACE("random generation");
                    const qsizetype avant = fiches.size();
                    Generation(30);
                    fiches = Fiches();
                    ASSERT_EQ(fiches.size(), avant + 30);
                    int seulsSansScore = 0;
                    for (qsizetype i = avant; i < fiches.size(); ++i) {
                        SCOPED_TRACE(QStringLiteral("individu %1").arg(i + 1).toStdString());
                        EXPECT_EQ(fiches[i].s1, ScoreAttendu(kScoresQ1, 4, fiches[i].q1));
                        EXPECT_EQ(fiches[i].s2, ScoreAttendu(kScoresQ2, 3, fiches[i].q2));
                        seulsSansScore += fiches[i].q2 == QList<qint32>{1} ? 1 : 0;
                    }
                    // The draw gives X alone, which holds no score.
                    EXPECT_GT(seulsSansScore, 0);
                }
            }
            const QList<Fiche> stockees = Fiches();

            // An open text corrected in the data sheet: that text alone
            // changes, the scores stay what the file holds.
            CorrigeTexte(1, QStringLiteral("corrige"));
            fiches = Fiches();
            ASSERT_EQ(fiches.size(), stockees.size());
            EXPECT_EQ(fiches[0].q3, QStringLiteral("corrige"));
            for (qsizetype i = 0; i < fiches.size(); ++i)
                EXPECT_EQ(fiches[i].cellulesScores, stockees[i].cellulesScores) << "individu " << i + 1;

            // Nothing to renew, and said so.
            EXPECT_EQ(Recalcule(),
                      QStringLiteral("Recalcul terminé : aucune valeur enregistrée n'a changé."));
            fiches = Fiches();
            for (qsizetype i = 0; i < fiches.size() && i < stockees.size(); ++i)
                EXPECT_EQ(fiches[i].cellulesScores, stockees[i].cellulesScores) << "individu " << i + 1;
            lues += fiches.size();
            fenetre.reset();
        }
        QFile::remove(base + QStringLiteral(".fge"));
    }
    std::cout << lues << " records read by their layout" << std::endl;
}

// Records whose score cells another reading wrote: respondent 1's S1
// holds 0 for B alone, as the previous version stored it with a readable
// document, and the answer C is given another score after the
// respondents were stored (5 becomes 6). A store that changes no answer
// carrying a score keeps the scores the file holds (open texts corrected
// in the data sheet: respondent 1's S1 stays 0, respondent 2's 7, before
// empty and 8), a store that changes one works out again the scores read
// from it, and only those (respondent 4's X corrected to Y: S2 3, its S1
// read from Q1 alone stays 7), and the recalculation renews what is left
// and says so.
TEST_F(ScoresFichier, AStoreNamingNoScoreKeepsTheScoresTheFileHolds)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(QStringLiteral("version %1").arg(version).toStdString());
        EcritEtude(Chemin(QStringLiteral("v%1").arg(version)), version);
        Ouvre();
        ParFenetre();
        fenetre.reset();
        {
            TvultarParam p;
            p.SetNom(base);
            p.SetEstOuvert(true);
            p.GetQuestion(1)->SetLesScore(3, 6);
            p.sauvegarde(version);
        }
        {
            // Respondent 1's S1 as the previous version wrote it: answered,
            // 0 (six or eight zero bytes after the status).
            QByteArray octets = Lit(donnees);
            const QList<Fiche> avant = Fiches();
            ASSERT_EQ(avant.size(), 4);
            const qint32 largeur = version > 22 ? 9 : 7;
            QByteArray zero(largeur, '\0');
            zero[0] = '\1';
            ASSERT_NE(avant[0].cellulesScores.left(largeur), zero);
            const qsizetype p = octets.indexOf(avant[0].cellulesScores, 255);
            ASSERT_GT(p, 0);
            octets.replace(p, largeur, zero);
            Ecrit(donnees, octets);
        }
        const QList<Fiche> stockees = Fiches();
        ASSERT_EQ(stockees.size(), 4);
        ASSERT_EQ(stockees[0].s1, QStringLiteral("0.00"));
        ASSERT_EQ(stockees[1].s1, QStringLiteral("7.00"));

        Ouvre();
        CorrigeTexte(1, QStringLiteral("autre"));
        CorrigeTexte(2, QStringLiteral("autre"));
        QList<Fiche> fiches = Fiches();
        ASSERT_EQ(fiches.size(), 4);
        EXPECT_EQ(fiches[0].q3, QStringLiteral("autre"));
        EXPECT_EQ(fiches[1].q3, QStringLiteral("autre"));
        for (qsizetype i = 0; i < fiches.size(); ++i)
            EXPECT_EQ(fiches[i].cellulesScores, stockees[i].cellulesScores) << "individu " << i + 1;

        CorrigeTexte(4, QStringLiteral("2"), 2);
        fiches = Fiches();
        EXPECT_EQ(fiches[3].q2, QList<qint32>{2});
        EXPECT_EQ(fiches[3].s1, QStringLiteral("7.00"));
        EXPECT_EQ(fiches[3].s2, QStringLiteral("3.00"));
        EXPECT_EQ(fiches[1].s1, QStringLiteral("7.00"));

        EXPECT_EQ(Recalcule(),
                  QStringLiteral("Recalcul terminé : 3 valeur(s) enregistrée(s) ont changé, chez 3 "
                                 "individu(s) (Q4)."));
        fiches = Fiches();
        EXPECT_EQ(fiches[0].s1, QString());
        EXPECT_EQ(fiches[1].s1, QStringLiteral("8.00"));
        for (qsizetype i : {0, 2, 3})
            EXPECT_EQ(fiches[i].s1, ScoreAttendu(std::array<double, 4>{2, V, 6, -1}.data(), 4, fiches[i].q1))
                << "individu " << i + 1;
        fenetre.reset();
    }
}

} // namespace
