// The respondent being entered in the main window is the operator's work:
// the print, report and viewer commands run in the middle of it must leave
// it exactly as it was (answers, number, place in the questionnaire), and it
// is stored as typed. Each print is read back (the PDF's text, by
// pdftotext): it names the respondent asked for and holds its answers. Studies and respondents are drawn from
// a seed (see etudealeatoire.h); the stored file is compared byte for byte with the one the engine writes for
// the same answers.
#include "etudealeatoire.h"
#include "fenetresfixture.h"
#include "imprimanteinstallee.h"
#include "pilotemodal.h"
#include "support/outilsexternes.h"
#include "support/tirage.h"

#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "platform/tinifile.h"
#include "platform/tmemorystream.h"
#include "questionnaire/tvultarinfouser.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace etudealeatoire;

namespace {

// What the operator would lose: the answers in memory (as their record
// cells), the question shown, the path that led there, the number shown.
struct EtatEnCours
{
    qint32 question = 0;
    QList<qint32> chemin;
    QString numero;
    QStringList reponses;
    QByteArray cellules;
    qint32 enCours = 0;
    QString identification;

    bool operator==(const EtatEnCours&) const = default;
    QString Decrit() const
    {
        return QStringLiteral("question %1, chemin %2, %3, en cours %4 %6, réponses [%5]")
            .arg(question)
            .arg([this] {
                QStringList c;
                for (qint32 q : chemin)
                    c << QString::number(q);
                return c.join(u',');
            }())
            .arg(numero)
            .arg(enCours)
            .arg(reponses.join(u'|'), identification);
    }
};

EtatEnCours Releve(TFoPrinc& f)
{
    EtatEnCours e;
    e.question = f.Question();
    e.chemin = f.ListQ;
    e.numero = f.PaBasGauche->text();
    e.enCours = f.Param()->IndEnCours;
    // Made on first use in the new layout, then kept until the store.
    e.identification = f.Param()->InfoUser().Identification().ToString();
    TMemoryStream flux;
    for (qint32 i = 0; i < f.Param()->NbQuestionsFichier(); ++i) {
        TVultarQuestion* q = f.Param()->QuestionFichier(i);
        e.reponses << q->GetAsString();
        q->SaveRecordStream(flux);
    }
    e.cellules = flux.Data();
    return e;
}

// One answer typed in the classic presentation: a closed answer by its
// code on the answer list, anything else in the text field ended by Enter.
void Tape(TFoPrinc& f, const Reponse& a)
{
    if (a.genre == Genre::Ferme) {
        QTest::keyClicks(f.SaisieQuali, a.texte);
    } else if (a.genre == Genre::Plusieurs) {
        // Each code ticks its answer; Page Down moves on.
        QTest::keyClicks(f.SaisieQuali, a.texte);
        f.TimeSafe = 0;
        QTest::keyClick(f.SaisieQuali, Qt::Key_PageDown);
    } else {
        f.Edit1->clear();
        QTest::keyClicks(f.Edit1, a.texte);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    }
}

// The text of a PDF, by pdftotext; empty when it cannot be read.
QString TextePdf(const QByteArray& pdf)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("fiche.pdf"));
    QFile f(fichier);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return {};
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), fichier, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The answer texts a sheet prints for the typed answers, in questionnaire
// order: a closed answer by its label.
QStringList TextesImprimes(const Etude& e, const Repondant& r)
{
    TvultarParam p;
    OuvreQuestionnaire(p, e.nom);
    QStringList textes;
    for (const Reponse& a : r) {
        if (a.texte.isEmpty())
            continue;
        auto* ferme = dynamic_cast<TvultarQuali*>(p.GetQuestion(a.question));
        if (ferme != nullptr) {
            for (QChar c : a.texte)
                textes << ferme->Getreponses().Strings(c.digitValue() - 1);
        } else {
            textes << a.texte;
        }
    }
    return textes;
}

// Empty when the sheet's text names respondent `numero` and shows the
// answers in order; else what is missing.
QString ControleFiche(const QString& texte, qint32 numero, const QStringList& reponses)
{
    // The title, alone on its line: "individu 1" must not pass for 12.
    const QString titre = QStringLiteral("Réponses de l'individu %1").arg(numero);
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    qsizetype ligne = -1;
    for (qsizetype i = 0; i < lignes.size(); ++i)
        if (lignes[i].trimmed() == titre)
            ligne = i;
    if (ligne < 0)
        return QStringLiteral("pas de titre « %1 » dans :\n%2").arg(titre, texte);
    qsizetype pos = texte.indexOf(titre) + titre.size();
    for (const QString& r : reponses) {
        const qsizetype trouve = texte.indexOf(r, pos);
        if (trouve < 0)
            return QStringLiteral("réponse « %1 » absente après la position %2 dans :\n%3")
                .arg(r)
                .arg(pos)
                .arg(texte);
        pos = trouve + r.size();
    }
    return {};
}

class IndividuEnCours : public FenetresTest
{
protected:
    // A command run in the middle of a respondent; `pilote` is given the
    // steps of the dialogs it opens. It answers the respondents its print
    // jobs must show, one per job (0: the one being typed).
    struct Commande
    {
        const char* nom;
        std::function<QList<qint32>(PiloteModal&, qint32 stockes, Tirage&)> dialogues;
    };
};

TEST_F(IndividuEnCours, PrintReportAndViewerCommandsLeaveTheRespondentAsTyped)
{
    SKIP_SANS_OUTIL("pdftotext");
    const Commande commandes[] = {
        {"Imprimerlesindividus1",
         [](PiloteModal& pilote, qint32 stockes, Tirage& t) {
             const qint32 premier = t.Entre(1, stockes);
             const qint32 dernier = t.Entre(premier, stockes);
             pilote.Puis([=](QDialog& d) {
                 d.findChild<QSpinBox*>(QStringLiteral("Se2"))->setValue(dernier);
                 d.findChild<QSpinBox*>(QStringLiteral("Se1"))->setValue(premier);
                 PiloteModal::Clique("OKBtn")(d);
             });
             QList<qint32> imprimes;
             for (qint32 n = premier; n <= dernier; ++n)
                 imprimes << n;
             return imprimes;
         }},
        // "Fiche de réponse", on another respondent.
        {"ImprimerLaFicheSaisie1",
         [](PiloteModal& pilote, qint32 stockes, Tirage& t) {
             const qint32 n = t.Entre(1, stockes);
             pilote.Puis([=](QDialog& d) {
                 d.findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->setChecked(true);
                 d.findChild<QSpinBox*>(QStringLiteral("SpinEdit1"))->setValue(n);
                 PiloteModal::Clique("OKBtn")(d);
             });
             return QList<qint32>{n};
         }},
        {"Imprimerlafichecourante1", [](PiloteModal&, qint32, Tirage&) { return QList<qint32>{0}; }},
        // A finding noted on the question, and the findings report's options.
        {"Rapport",
         [](PiloteModal& pilote, qint32, Tirage&) {
             pilote.Puis([](QDialog& d) {
                 if (auto* m = d.findChild<QPlainTextEdit*>(QStringLiteral("Memo1")))
                     QTest::keyClicks(m, QStringLiteral("Constat"));
                 PiloteModal::Clique("OKBtn")(d);
             });
             return QList<qint32>{};
         }},
        {"ActRapport2",
         [](PiloteModal& pilote, qint32, Tirage&) {
             pilote.Puis(PiloteModal::Clique("OKBtn"));
             return QList<qint32>{};
         }},
        {"Visualisationdesrponses1",
         [](PiloteModal& pilote, qint32, Tirage&) {
             pilote.Puis([](QDialog& d) { d.reject(); });
             return QList<qint32>{};
         }},
    };

    const quint64 premiere = tirage::Graine(85);
    const qint32 tours = tirage::Tours(1);
    tirage::Annonce(premiere, tours);
    for (qint32 tour = 0; tour < 2 * tours; ++tour) {
        // Both layouts of the data file, in turn.
        const quint32 graine = tirage::Germe32(premiere + quint64(tour / 2));
        const quint8 version = tour % 2 == 0 ? 21 : 23;
        const Etude etude = EcritEtude(Chemin(QStringLiteral("etude%1").arg(tour)), graine, version);
        const Etude attendue = EcritEtude(Chemin(QStringLiteral("attendu%1").arg(tour)), graine, version);
        SCOPED_TRACE(QStringLiteral("version %1, ").arg(version).toStdString() + etude.Decrit().toStdString() +
                     "\nreplay: " + tirage::Rejoue(premiere + quint64(tour / 2)));
        Tirage t(graine * 7 + 1);
        // Respondents already stored, and the one typed: it routes through
        // two questions at least, so that it can be cut.
        QList<Repondant> repondants;
        const qint32 nombre = t.Entre(4, 6);
        for (quint32 g = graine * 31; repondants.size() < nombre; ++g) {
            const Repondant r = Repondants(etude, g, 1).first();
            if (r.size() >= 2)
                repondants << r;
        }
        const Repondant tape = repondants.takeLast();
        SCOPED_TRACE(Decrit(tape).toStdString());
        const qint32 stockes = qint32(repondants.size());
        Stocke(etude, repondants);
        Stocke(attendue, repondants + QList<Repondant>{tape});

        const QString donnees = etude.nom + QLatin1Char('.') + Code;
        const QByteArray stockesAvant = Lit(donnees);
        TIniFile(etude.nom + QStringLiteral(".pre"))
            .WriteInteger(QStringLiteral("SAI"), QStringLiteral("IMP2"), 6);
        ImprimanteInstallee imprimante;
        imprimante.Essai->Reponse = [](TDemandeDialogueImpression&) { return true; };
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);

        const qint32 coupe = t.Entre(1, qint32(tape.size()) - 1);
        for (qint32 i = 0; i < coupe; ++i) {
            Tape(f, tape[i]);
            ASSERT_EQ(f.Question(), tape[i + 1].question) << "après " << i + 1 << " réponses";
        }
        const EtatEnCours avant = Releve(f);
        for (const Commande& c : commandes) {
            SCOPED_TRACE(c.nom);
            PiloteModal pilote;
            const QList<qint32> imprimes = c.dialogues(pilote, stockes, t);
            const qsizetype documents = imprimante.Essai->Documents.size();
            // Whatever the study's options offer: each command is run.
            f.Action(QString::fromLatin1(c.nom))->setEnabled(true);
            f.Action(QString::fromLatin1(c.nom))->trigger();
            EXPECT_EQ(pilote.Restantes(), 0);
            // Each job's sheet: the respondent asked for, with its answers.
            const QList<QByteArray> pdfs = imprimante.Essai->Documents.mid(documents);
            ASSERT_EQ(pdfs.size(), imprimes.size());
            for (qsizetype j = 0; j < pdfs.size(); ++j) {
                const qint32 n = imprimes[j];
                SCOPED_TRACE(testing::Message() << "fiche de l'individu " << n);
                const QString texte = TextePdf(pdfs[j]);
                const QStringList reponses = n == 0 ? TextesImprimes(etude, tape.mid(0, coupe))
                                                    : TextesImprimes(etude, repondants[n - 1]);
                const QString faute = ControleFiche(texte, n == 0 ? stockes + 1 : n, reponses);
                EXPECT_TRUE(faute.isEmpty()) << faute.toStdString();
            }
            const EtatEnCours apres = Releve(f);
            EXPECT_EQ(apres, avant) << "avant : " << avant.Decrit().toStdString()
                                    << "\naprès : " << apres.Decrit().toStdString();
        }
        EXPECT_GE(imprimante.Journal.count(QStringLiteral("Termine")), 2);

        QApplication::setActiveWindow(&f);
        boites.Answer(IDYES);
        for (qint32 i = coupe; i < tape.size(); ++i)
            Tape(f, tape[i]);
        EXPECT_EQ(f.Saisie()->NombreIndividu(), stockes + 1);
        // The record as typed; those stored before it as they were. (An
        // answer left empty or off the route in the classic layout writes
        // its status alone: the rest of its cell keeps whatever the record
        // buffer held, so the new record is compared decoded.)
        EXPECT_EQ(Decode(etude).join(u'\n').toStdString(), Decode(attendue).join(u'\n').toStdString());
        EXPECT_TRUE(Lit(donnees).startsWith(stockesAvant));
    }
}

} // namespace
