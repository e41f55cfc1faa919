#include "saisiefixture.h"

#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tunerep.h"
#include "questionnaire/tvultarfictif.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarinfouser.h"
#include "questionnaire/tvultarqualific.h"
#include "questionnaire/tvultarvalplus.h"
#include "questionnaire/tvultarwidetext.h"
#include "support/tirage.h"

#include <ctime>
#include <QtEndian>
#include <QThread>
#include <random>
#include <time.h>
#include <typeinfo>

namespace {

const QString SErreurEcriture = QStringLiteral("Problème lors de l'écriture sur le disque");
const QString SErreurEnregistrement = QStringLiteral("Problème à l'enregistrement");

QString Nom(int n)
{
    return QStringLiteral("nom%1").arg(n);
}

// A data file opened for writing with `nombre` respondents appended; names
// "nom1".., ages 20.., sexes alternating.
void Remplit(EtudeTest& e, int nombre)
{
    e.saisie.SetReadOnly(false);
    e.saisie.SetOuvert(true);
    ASSERT_TRUE(e.saisie.Ouvert()) << e.saisie.ErreurOpen;
    for (int n = 1; n <= nombre; ++n) {
        e.Repond(Nom(n), QString::number(19 + n), QString::number(1 + n % 2));
        e.saisie.Enregistrer(-1);
    }
}

} // namespace

// Appends land one record after another from byte 255; every respondent
// reads back the answers it was written with, in both layouts.
TEST(TvultarSaisieRecord, AppendAndReadBack)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        EtudeTest e(version);
        Remplit(e, 2);
        e.Repond(QStringLiteral("Zoé"), QStringLiteral("77"), QStringLiteral("2"));
        e.saisie.Enregistrer(0); // 0 appends too
        const qint64 t = e.param.TailleIndividu;
        EXPECT_EQ(e.saisie.NbIndividus(), 3);
        EXPECT_EQ(e.Octets().size(), 255 + 3 * t);
        EXPECT_EQ(e.saisie.NombreIndividu(), 3);
        e.saisie.SetOuvert(false);

        e.saisie.SetReadOnly(true);
        e.saisie.SetOuvert(true);
        ASSERT_EQ(e.saisie.NbIndividus(), 3);
        const QStringList attendus[] = {
            {Nom(1), QStringLiteral("20"), QStringLiteral("Femme")},
            {Nom(2), QStringLiteral("21"), QStringLiteral("Homme")},
            {QStringLiteral("Zoé"), QStringLiteral("77"), QStringLiteral("Femme")}};
        for (int n : {2, 1, 3}) {
            SCOPED_TRACE(n);
            e.saisie.SetIndividu(n);
            EXPECT_EQ(e.saisie.Individu(), n);
            for (int q = 1; q <= 3; ++q)
                EXPECT_EQ(e.Reponse(q).trimmed(), attendus[n - 1].at(q - 1)) << "question " << q;
        }
    }
}

// Reading the current respondent again, or one past the count, reads
// nothing.
TEST(TvultarSaisieRecord, IndividuReadsOnlyWhenItChanges)
{
    EtudeTest e(21);
    Remplit(e, 4);
    FluxSaisieTest flux;
    e.saisie.SetOuvert(false);
    e.saisie.SetOuvert(true);
    e.saisie.SetIndividu(3);
    e.saisie.SetIndividu(3);
    EXPECT_EQ(flux.etat.lectures.size(), 1);
    e.saisie.SetIndividu(5);
    EXPECT_EQ(e.saisie.Individu(), 3);
    EXPECT_EQ(flux.etat.lectures.size(), 1);
    e.saisie.Nouveau();
    EXPECT_EQ(e.saisie.Individu(), -1); // a new respondent has passed nobody yet
}

// Partial reads of the old layout go through blocks of TailleCache records
// aligned on multiples of it, except the first block read, which starts at
// the respondent asked for.
TEST(TvultarSaisieRecord, PartialReadsUseTheBlockCache)
{
    EtudeTest e(21);
    Remplit(e, 25);
    const qint64 t = e.param.TailleIndividu;
    FluxSaisieTest flux;
    e.saisie.SetOuvert(false);
    e.saisie.SetOuvert(true);
    e.saisie.TailleCache = 10;

    e.saisie.litVariable(15, {1}, nullptr, 21);
    EXPECT_EQ(e.Reponse(1).trimmed(), Nom(15));
    e.saisie.litVariable(12, {1, 2}, nullptr, 21);
    EXPECT_EQ(e.Reponse(1).trimmed(), Nom(12));
    EXPECT_EQ(e.Reponse(2).trimmed(), QStringLiteral("31"));
    e.saisie.litVariable(19, {1}, nullptr, 21); // inside the block of 11
    EXPECT_EQ(e.Reponse(1).trimmed(), Nom(19));
    e.saisie.litVariable(23, {1}, nullptr, 21); // last block, cut by the end of the file
    EXPECT_EQ(e.Reponse(1).trimmed(), Nom(23));
    const QList<QPair<qint64, qint64>> attendues = {
        {255 + 14 * t, 10 * t}, {255 + 10 * t, 10 * t}, {255 + 20 * t, 5 * t}};
    EXPECT_EQ(flux.etat.lectures, attendues);
    EXPECT_EQ(e.saisie.DebutBlocCache(), 21);
    EXPECT_EQ(e.saisie.Individu(), 23); // the respondent passed, none current

    // 1 then 2: one read.
    flux.etat.lectures.clear();
    e.saisie.litVariable(1, {1}, nullptr, 21);
    e.saisie.litVariable(2, {1}, nullptr, 21);
    EXPECT_EQ(flux.etat.lectures.size(), 1);
    EXPECT_EQ(e.Reponse(1).trimmed(), Nom(2));

    // A write refills the record buffer: the cache is forgotten.
    e.saisie.Enregistrer(-1);
    EXPECT_EQ(e.saisie.DebutBlocCache(), -1);
}

// A partial read leaves the listed questions as a whole read of the same
// respondent does and every other answer reset, whatever came before it: a
// previous partial read, an answer typed through the questionnaire, or a
// whole read.
TEST(TvultarSaisieRecord, PartialReadsGiveTheAnswersOfAWholeRead)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        EtudeTest e(version);
        e.saisie.SetReadOnly(false);
        e.saisie.SetOuvert(true);
        for (int n = 1; n <= 6; ++n) {
            e.Repond(Nom(n), QString::number(19 + n), QString::number(1 + n % 2),
                     QStringLiteral("contact%1").arg(n));
            e.saisie.Enregistrer(-1);
        }
        EtudeTest reference(version);
        reference.param.RAZTotal();
        const QString remis[] = {reference.Reponse(1), reference.Reponse(2), reference.Reponse(3),
                                 reference.Reponse(4)};
        auto entiers = [&](int n) {
            e.saisie.SetIndividu(0);
            e.saisie.SetIndividu(n);
            QStringList r;
            for (int q = 1; q <= 4; ++q)
                r << e.Reponse(q);
            // The respondent's identification travels with its record.
            r << e.param.InfoUser().Identification().ToString();
            return r;
        };
        struct Pas
        {
            int individu;
            std::vector<qint32> questions;
            const char* avant; // what happens first: "" nothing, "saisie", "entier"
        };
        const Pas pas[] = {
            {3, {1, 2}, ""},    {4, {3}, ""},          {4, {2, 4}, ""}, {5, {4}, "saisie"},
            {6, {1}, "entier"}, {2, {1, 2, 3, 4}, ""}, {1, {2}, ""},    {1, {}, ""},
        };
        for (const Pas& p : pas) {
            SCOPED_TRACE(p.individu);
            const QStringList attendu = entiers(p.individu);
            if (QByteArray(p.avant) == "saisie") {
                QString s = QStringLiteral("tapé");
                e.param.GetQuestion(1)->MetReponse(s);
            } else if (QByteArray(p.avant) == "entier") {
                e.saisie.SetIndividu(0);
                e.saisie.SetIndividu(2);
            }
            e.saisie.litVariable(p.individu, p.questions, nullptr, version);
            EXPECT_EQ(e.saisie.Individu(), p.individu);
            if (version >= 23) {
                EXPECT_EQ(e.param.InfoUser().Identification().ToString(), attendu.at(4));
            }
            for (int q = 1; q <= 4; ++q) {
                const bool lue = std::find(p.questions.begin(), p.questions.end(), q) != p.questions.end();
                // The old layout decodes the listed cells only and resets
                // nothing; record streams reset every other answer.
                if (lue) {
                    EXPECT_EQ(e.Reponse(q), attendu.at(q - 1)) << "question " << q;
                } else if (version >= 23) {
                    EXPECT_EQ(e.Reponse(q), remis[q - 1]) << "question " << q;
                }
            }
        }
    }
}

namespace {

// A questionnaire drawn from a seed over the classes whose cells a partial
// read decodes in different ways (texts with no, one or several slots, wide
// texts, numbers, closed questions taking one or several answers, times),
// with `nombre` respondents drawn for it and stored; some answers are left
// blank.
struct EtudeTiree
{
    EtudeTiree(quint32 graine, quint8 version) : aleas(graine)
    {
        TvultarParam ecrit;
        ecrit.SetVersion(version);
        ecrit.SetNom(dir.filePath(QStringLiteral("TIRE")));
        const int questions = Entre(6, 18);
        for (int i = 0; i < questions; ++i) {
            const int genre = Entre(0, 5);
            std::unique_ptr<TVultarQuestion> q;
            if (genre == 0 || genre == 1) {
                auto t =
                    genre == 0 ? New<TvultarTexte>() : std::unique_ptr<TvultarTexte>(New<TVultarWideText>());
                t->NbrRep = Entre(0, 4) == 0 ? 0 : Entre(1, 3);
                t->Champ = Entre(1, 30);
                q = std::move(t);
            } else if (genre == 2) {
                auto n = New<TvultarQuanti>();
                n->Min = -500;
                n->max = 99999;
                n->NbrCar = 5;
                n->Decimal = quint8(Entre(0, 2));
                n->MajFormat();
                q = std::move(n);
            } else if (genre == 3 || genre == 4) {
                auto f = New<TvultarQuali>();
                f->NbrRep = genre == 3 ? 1 : Entre(2, 3);
                const int libelles = Entre(2, 7);
                for (int r = 1; r <= libelles; ++r)
                    f->FReponses.Add(QStringLiteral("Réponse %1").arg(r));
                q = std::move(f);
            } else {
                q = New<TvultarHeure>();
            }
            q->FTitre.Add(QStringLiteral("Question %1").arg(i + 1));
            ecrit.AjouteVraiChamps(std::move(q));
        }
        ecrit.CreerBuffer();
        ecrit.sauvegarde(version);
        // The data file is read through the questionnaire as its file gives
        // it, as the program opens a study.
        param.SetNom(ecrit.Nom());
        param.SetEstOuvert(true);
    }

    qint32 Entre(qint32 a, qint32 b) { return std::uniform_int_distribution<qint32>(a, b)(aleas); }

    void RepondAuHasard()
    {
        param.RAZTotal();
        for (int i = 1; i <= param.NbQuestionsFichier(); ++i) {
            if (Entre(0, 4) == 0)
                continue; // left blank
            TVultarQuestion* q = param.QuestionFichier(i - 1);
            QString s;
            if (auto* t = dynamic_cast<TvultarTexte*>(q); t && t->NbrRep == 0)
                continue; // no slot: nothing to type, nothing stored
            if (dynamic_cast<TvultarQuali*>(q)) {
                q->SetString(QString::number(Entre(1, static_cast<TvultarQuali*>(q)->FReponses.Count())));
                continue;
            }
            if (dynamic_cast<TvultarHeure*>(q))
                s = QStringLiteral("%1:%2")
                        .arg(Entre(0, 23), 2, 10, QLatin1Char('0'))
                        .arg(Entre(0, 59), 2, 10, QLatin1Char('0'));
            else if (dynamic_cast<TvultarQuanti*>(q))
                s = QString::number(Entre(-500, 99999));
            else
                s = QStringLiteral("mot%1").arg(Entre(0, 999999));
            q->MetReponse(s);
        }
    }

    QString Decrit(int numero)
    {
        TVultarQuestion* q = param.QuestionFichier(numero - 1);
        QString d = q->ClassName();
        if (auto* t = dynamic_cast<TvultarTexte*>(q))
            d += QStringLiteral(" %1x%2").arg(t->NbrRep).arg(t->Champ);
        if (auto* f = dynamic_cast<TvultarQuali*>(q))
            d += QStringLiteral(" %1 of %2").arg(f->NbrRep).arg(f->FReponses.Count());
        return d;
    }

    // What every question shows: its status and its answer's text. Looked
    // at through pointers taken once, as a reader of columns does: asking
    // the questionnaire for a question again would tell it that answers may
    // change, and the next partial read would start from a whole reset.
    QStringList Etat()
    {
        if (questions.empty())
            for (int i = 1; i <= param.NbQuestionsFichier(); ++i)
                questions.push_back(param.QuestionFichier(i - 1));
        QStringList r;
        for (TVultarQuestion* q : questions)
            r << EtatDe(q);
        return r;
    }

    static QString EtatDe(TVultarQuestion* q)
    {
        {
            // The state itself, not its text: a closed question's labels go
            // through the questionnaire.
            QString d = QStringLiteral("%1 %2 %3 %4|")
                            .arg(int(q->TypeRep))
                            .arg(q->Repondu)
                            .arg(q->Nc())
                            .arg(q->GetNSP());
            if (auto* t = dynamic_cast<TvultarTexte*>(q))
                d += QStringList(t->rep.begin(),
                                 t->rep.begin() + qBound(0, int(t->NbrRep), int(t->rep.size())))
                         .join(u'/');
            else if (auto* f = dynamic_cast<TvultarQuali*>(q))
                d += QStringLiteral("%1:%2,%3,%4")
                         .arg(f->LeNbRep)
                         .arg(f->rep[0])
                         .arg(f->rep[1])
                         .arg(f->rep[2]);
            else if (auto* n = dynamic_cast<TvultarQuanti*>(q))
                d += n->Repondu ? QString::number(n->rep, 'g', 17) : QString();
            else
                d += QString::number(q->GetAsreal(), 'g', 17);
            return d;
        }
    }

    std::mt19937 aleas;
    QTemporaryDir dir;
    TvultarParam param;
    std::vector<TVultarQuestion*> questions;
};

} // namespace

// Whatever the questionnaire and whatever came before (another partial
// read, a whole read, an answer typed), a partial read leaves each listed
// question as a whole read of that respondent leaves it, and with record
// streams every other answer reset. SAISIE_GRAINE sets the first seed,
// SAISIE_TOURS the number of questionnaires drawn.
TEST(TvultarSaisieRecord, PartialReadsOfDrawnStudiesGiveTheAnswersOfAWholeRead)
{
    const quint64 premiere = tirage::Graine(20261213u);
    const int tours = tirage::Tours(3);
    tirage::Annonce(premiere, tours);
    for (int tour = 0; tour < tours; ++tour) {
        const quint64 graine = premiere + quint64(tour);
        for (const quint8 version : {quint8(21), quint8(23)}) {
            SCOPED_TRACE(QStringLiteral("version %1, replay: ").arg(version).toStdString() +
                         tirage::Rejoue(graine));
            EtudeTiree e(tirage::Germe32(graine), version);
            TvultarSaisie saisie;
            saisie.SetParam(&e.param);
            saisie.SetReadOnly(false);
            saisie.SetOuvert(true);
            ASSERT_TRUE(saisie.Ouvert()) << saisie.ErreurOpen;
            const int nombre = e.Entre(3, 9);
            for (int n = 1; n <= nombre; ++n) {
                e.RepondAuHasard();
                saisie.Enregistrer(-1);
            }
            saisie.SetOuvert(false);
            saisie.SetReadOnly(true);
            saisie.SetOuvert(true);
            ASSERT_EQ(saisie.NbIndividus(), nombre);
            // Blocks of a few respondents, so that reads cross their edges.
            if (e.Entre(0, 1) == 0)
                saisie.TailleCache = e.Entre(1, 4);
            std::vector<QStringList> entiers(size_t(nombre) + 1);
            // The identification travels with the record: a column read
            // must not leave the one of the respondent read before.
            std::vector<QString> identifications(size_t(nombre) + 1);
            for (int n = 1; n <= nombre; ++n) {
                saisie.SetIndividu(0);
                saisie.SetIndividu(n);
                entiers[size_t(n)] = e.Etat();
                identifications[size_t(n)] = e.param.InfoUser().Identification().ToString();
            }
            e.param.RAZTotal();
            const QStringList remis = e.Etat();
            const int questions = e.param.NbQuestionsFichier();
            for (int pas = 0; pas < 80; ++pas) {
                const int avant = e.Entre(0, 5);
                switch (avant) {
                case 0:
                    saisie.SetIndividu(0);
                    saisie.SetIndividu(e.Entre(1, nombre));
                    break;
                case 1:
                    e.RepondAuHasard();
                    break;
                case 2: {
                    // One question of every respondent, as a column is read,
                    // now and then into another questionnaire of the study,
                    // whose own question must then hold the answer.
                    const qint32 colonne = e.Entre(1, questions);
                    if (e.Entre(0, 2) == 0) {
                        TvultarParam autre;
                        autre.SetNom(e.param.Nom());
                        autre.SetEstOuvert(true);
                        ASSERT_EQ(autre.NbQuestionsFichier(), questions);
                        TVultarQuestion* sienne = autre.QuestionFichier(colonne - 1);
                        for (qint32 n = nombre; n >= 1; --n) {
                            saisie.litVariable(n, {colonne}, &autre, version);
                            EXPECT_EQ(EtudeTiree::EtatDe(sienne), entiers[size_t(n)][colonne - 1])
                                << "column " << colonne << " into another questionnaire, respondent " << n
                                << " (" << e.Decrit(colonne).toStdString() << ")";
                        }
                        break;
                    }
                    for (qint32 n = 1; n <= nombre; ++n) {
                        saisie.litVariable(n, {colonne}, nullptr, version);
                        EXPECT_EQ(saisie.Individu(), n) << "column " << colonne;
                        EXPECT_EQ(e.Etat()[colonne - 1], entiers[size_t(n)][colonne - 1])
                            << "column " << colonne << ", respondent " << n << " ("
                            << e.Decrit(colonne).toStdString() << ")";
                        // Looking at the user information ends the column
                        // read's own case: only the last respondent's is.
                        if (version >= 23 && n == nombre) {
                            EXPECT_EQ(e.param.InfoUser().Identification().ToString(),
                                      identifications[size_t(n)])
                                << "column " << colonne << ", respondent " << n;
                        }
                    }
                    break;
                }
                default:
                    break;
                }
                const qint32 n = e.Entre(1, nombre);
                std::vector<qint32> liste;
                const int combien = e.Entre(0, 4);
                for (int k = 0; k < combien; ++k)
                    liste.push_back(e.Entre(0, questions + 1)); // out of range now and then, repeats too
                saisie.litVariable(n, liste, nullptr, version);
                const QStringList apres = e.Etat();
                for (int q = 1; q <= questions; ++q) {
                    const bool lue = std::find(liste.begin(), liste.end(), q) != liste.end();
                    QStringList lus;
                    for (const qint32 l : liste)
                        lus << QString::number(l);
                    const QString quoi =
                        QStringLiteral("step %1 (%5, reading %6), respondent %2, question %3 (%4)")
                            .arg(pas)
                            .arg(n)
                            .arg(q)
                            .arg(e.Decrit(q))
                            .arg(QLatin1String(avant == 0   ? "after a whole read"
                                               : avant == 1 ? "after typing"
                                                            : "after a partial read"))
                            .arg(lus.join(u' '));
                    if (lue) {
                        EXPECT_EQ(apres[q - 1], entiers[size_t(n)][q - 1]) << quoi.toStdString();
                    } else if (version >= 23) {
                        EXPECT_EQ(apres[q - 1], remis[q - 1]) << quoi.toStdString();
                    }
                }
                if (HasFailure())
                    return;
            }
        }
    }
}

// A number read across respondents of a record-stream file, some of whose
// records have a damaged user-information length word (the number's cell
// pushed towards or past the record's end): each respondent's number reads
// as a partial read of that record alone makes it, or raises where that
// raises, and the respondents after a damaged one read as before.
TEST(TvultarSaisieRecord, ANumberColumnOverDamagedRecordsReadsAsEachRecordAlone)
{
    const quint64 premiere = tirage::Graine(20261214u);
    const int tours = tirage::Tours(3);
    tirage::Annonce(premiere, tours);
    int faits = 0;
    for (quint64 graine = premiere; faits < tours; ++graine) {
        EtudeTiree e(tirage::Germe32(graine), 23);
        qint32 colonne = 0;
        for (int i = 1; i <= e.param.NbQuestionsFichier() && colonne == 0; ++i)
            if (typeid(*e.param.QuestionFichier(i - 1)) == typeid(TvultarQuanti))
                colonne = i;
        if (colonne == 0)
            continue;
        ++faits;
        SCOPED_TRACE(QStringLiteral("column %1, replay: ").arg(colonne).toStdString() +
                     tirage::Rejoue(graine));
        TvultarSaisie saisie;
        saisie.SetParam(&e.param);
        saisie.SetReadOnly(false);
        saisie.SetOuvert(true);
        ASSERT_TRUE(saisie.Ouvert()) << saisie.ErreurOpen;
        const int nombre = e.Entre(20, 40);
        for (int n = 1; n <= nombre; ++n) {
            e.RepondAuHasard();
            saisie.Enregistrer(-1);
        }
        const QString donnees = saisie.NomComplet();
        saisie.SetOuvert(false);
        const qint64 t = e.param.TailleIndividu;
        std::vector<QByteArray> fiches(size_t(nombre) + 1);
        {
            QFile f(donnees);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            for (int n = 1; n <= nombre; ++n) {
                const qint64 position = TvultarSaisie::TailleEntete + (n - 1) * t;
                if (e.Entre(0, 3) == 0) {
                    const qint32 mots[] = {0,         3,  qint32(t - 4),     qint32(t - 12),
                                           qint32(t), -1, e.Entre(4, int(t))};
                    const qint32 mot = qToLittleEndian(mots[e.Entre(0, int(std::size(mots)) - 1)]);
                    ASSERT_TRUE(f.seek(position + 4));
                    ASSERT_EQ(f.write(reinterpret_cast<const char*>(&mot), 4), 4);
                }
                ASSERT_TRUE(f.seek(position));
                fiches[size_t(n)] = f.read(t);
                ASSERT_EQ(fiches[size_t(n)].size(), t);
            }
        }
        saisie.SetReadOnly(true);
        saisie.SetOuvert(true);
        ASSERT_EQ(saisie.NbIndividus(), nombre);
        TVultarQuestion* sienne = e.param.QuestionFichier(colonne - 1);
        for (int passe = 0; passe < 2; ++passe)
            for (qint32 n = 1; n <= nombre; ++n) {
                TvultarParam seul;
                seul.SetNom(e.param.Nom());
                seul.SetEstOuvert(true);
                seul.RAZTotal();
                bool attenduLeve = false;
                try {
                    seul.LoadRecordFromMemory(fiches[size_t(n)].constData(), t, {colonne});
                } catch (const EReadError&) {
                    attenduLeve = true;
                }
                bool leve = false;
                try {
                    saisie.litVariable(n, {colonne}, nullptr, 23);
                } catch (const EReadError&) {
                    leve = true;
                }
                ASSERT_EQ(leve, attenduLeve) << "respondent " << n;
                ASSERT_EQ(EtudeTiree::EtatDe(sienne), EtudeTiree::EtatDe(seul.QuestionFichier(colonne - 1)))
                    << "respondent " << n << ", record " << fiches[size_t(n)].toHex().constData();
            }
    }
}

// The monotonic clock's time, which read-ahead blocks are trusted by.
static qint64 MonotoneMs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Waits until a block read at `depuis` (MonotoneMs) is older than a second,
// which read-ahead blocks do not outlive.
static void AttendBlocPerime(qint64 depuis)
{
    while (MonotoneMs() - depuis <= 1050)
        QThread::msleep(5);
}

// Record streams are read ahead for partial reads; a write through the data
// file, a pass that starts again at respondent 1, and the clock's next second
// read the file afresh.
TEST(TvultarSaisieRecord, PartialReadsOfRecordStreamsReadAhead)
{
    EtudeTest e(23);
    Remplit(e, 5);
    FluxSaisieTest flux;
    e.saisie.SetOuvert(false);
    e.saisie.SetReadOnly(false);
    e.saisie.SetOuvert(true);
    flux.etat.lectures.clear(); // the header
    for (int n = 1; n <= 5; ++n) {
        e.saisie.litVariable(n, {1}, nullptr, 23);
        EXPECT_EQ(e.Reponse(1).trimmed(), Nom(n));
    }
    EXPECT_EQ(flux.etat.lectures.size(), 1);

    e.Repond(QStringLiteral("refait"), QStringLiteral("50"), QStringLiteral("1"));
    e.saisie.Enregistrer(3);
    e.saisie.litVariable(3, {1}, nullptr, 23);
    EXPECT_EQ(e.Reponse(1).trimmed(), QStringLiteral("refait"));

    // A second data file object on the same study writes respondent n.
    auto ecritAilleurs = [&](const QString& nom, const QString& age, const QString& choix, qint32 n) {
        TvultarSaisie ecrivain;
        ecrivain.SetParam(&e.param);
        ecrivain.SetReadOnly(false);
        ecrivain.SetOuvert(true);
        ASSERT_TRUE(ecrivain.Ouvert());
        e.Repond(nom, age, choix);
        ecrivain.Enregistrer(n);
        ecrivain.SetOuvert(false);
        ecrivain.SetParam(nullptr);
    };
    // Another data file object writes respondent 4 while this one reads.
    e.saisie.SetReadOnly(true);
    ASSERT_TRUE(e.saisie.Ouvert());
    e.saisie.litVariable(3, {1}, nullptr, 23);
    ecritAilleurs(QStringLiteral("ailleurs"), QStringLiteral("51"), QStringLiteral("2"), 4);
    for (int n = 1; n <= 4; ++n)
        e.saisie.litVariable(n, {1}, nullptr, 23);
    EXPECT_EQ(e.Reponse(1).trimmed(), QStringLiteral("ailleurs"));

    // Without a new pass: a block read before another writer's save is not
    // served once a second has passed since its read.
    const qint64 lu = MonotoneMs();
    e.saisie.litVariable(2, {1}, nullptr, 23);
    ecritAilleurs(QStringLiteral("plus tard"), QStringLiteral("52"), QStringLiteral("3"), 5);
    AttendBlocPerime(lu);
    e.saisie.litVariable(5, {1}, nullptr, 23);
    EXPECT_EQ(e.Reponse(1).trimmed(), QStringLiteral("plus tard"));
}

TEST(TvultarSaisieRecord, FindIndiv)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        EtudeTest e(version);
        e.saisie.SetReadOnly(false);
        e.saisie.SetOuvert(true);
        const char* contacts[] = {"martin", "durand", "DUPONT", "dupont"};
        for (const char* c : contacts) {
            e.Repond(QStringLiteral("x"), QStringLiteral("30"), QStringLiteral("1"), QString::fromLatin1(c));
            e.saisie.Enregistrer(-1);
        }
        struct Cas
        {
            QString valeur;
            QString titre;
            qint32 ecran;
            qint32 attendu;
        };
        const Cas cas[] = {
            {QStringLiteral("dupont"), {}, 4, 3},
            {QStringLiteral("Durand"), {}, 4, 2},
            {QStringLiteral("absent"), {}, 4, -1},
            {QStringLiteral("dupont"), {}, 5, -1}, // no such screen
            {QStringLiteral("dupont"), {}, 0, -1},
            {QStringLiteral("dupont"), QStringLiteral("contact"), 0, 3}, // first title line
            {QStringLiteral("dupont"), QStringLiteral("Contact\r\npersonne à joindre"), 0, 3},
            {QStringLiteral("x"), QStringLiteral("Prénom"), 0, -99},
        };
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.valeur + QLatin1Char('/') + c.titre + QLatin1Char('/') + QString::number(c.ecran));
            const qint32 n = c.titre.isEmpty() ? e.saisie.FindIndiv(c.valeur, c.ecran)
                                               : e.saisie.FindIndiv(c.valeur, c.titre);
            EXPECT_EQ(n, c.attendu);
        }
    }
}

TEST(TvultarSaisieRecord, CoefDeRedresse)
{
    EtudeTest e(21);
    Remplit(e, 3);
    e.saisie.SetIndividu(2);
    e.param.LeRed.Clear();
    for (double v : {0.5, 1.5, 2.5})
        e.param.LeRed.Add(v);
    EXPECT_DOUBLE_EQ(e.saisie.CoefDeRedresse(), 1.5);
    e.saisie.SetAvecRed(false);
    EXPECT_DOUBLE_EQ(e.saisie.CoefDeRedresse(), 1.0);
    e.saisie.SetAvecRed(true);
    e.param.LeRed.Add(3.5); // one value too many: not this file's weights
    EXPECT_DOUBLE_EQ(e.saisie.CoefDeRedresse(), 1.0);
}

// A write or flush that fails leaves the file exactly as before the record
// and the count unchanged; the next write works. A store's record is on the
// disk by its journal entry, and the data file is flushed once so many
// stores: the flush that fails is the first one stores come to.
TEST(TvultarSaisieRecord, FailedWriteLeavesTheFileAsItWas)
{
    struct Cas
    {
        quint8 version;
        qint32 place;
        int ecritures;
        qint64 octets;
        int flushs;
    };
    const Cas cas[] = {
        {21, -1, 1, 7, 0}, {21, -1, 0, 0, 1}, {21, 2, 1, 5, 0}, {21, 2, 0, 0, 1},
        {23, -1, 1, 7, 0}, {23, -1, 0, 0, 1}, {23, 2, 1, 5, 0}, {23, 2, 0, 0, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(QStringLiteral("version %1 place %2 write %3 flush %4")
                         .arg(c.version)
                         .arg(c.place)
                         .arg(c.ecritures)
                         .arg(c.flushs)
                         .toStdString());
        EtudeTest e(c.version);
        FluxSaisieTest flux;
        Remplit(e, 3);
        const QByteArray avant = e.Octets();
        flux.etat.ecrituresEnEchec = c.ecritures;
        flux.etat.octetsAvantEchec = c.octets;
        flux.etat.flushsEnEchec = c.flushs;
        e.Repond(QStringLiteral("perdu"), QStringLiteral("99"), QStringLiteral("1"));
        QByteArray octets = avant;
        int nombre = 3;
        QString message;
        for (int essai = 0; essai < 64 && message.isEmpty(); ++essai) {
            octets = e.Octets();
            nombre = e.saisie.NbIndividus();
            message = MessageDe([&] { e.saisie.Enregistrer(c.place); });
        }
        EXPECT_EQ(message, SErreurEcriture);
        EXPECT_TRUE(BytesEqual(octets, e.Octets()));
        EXPECT_EQ(e.saisie.NbIndividus(), nombre);
        if (c.flushs == 0) {
            EXPECT_TRUE(BytesEqual(avant, octets));
        }

        e.saisie.Enregistrer(c.place);
        EXPECT_EQ(e.saisie.NbIndividus(), c.place > 0 ? 3 : nombre + 1);
        e.saisie.SetIndividu(c.place > 0 ? c.place : nombre + 1);
        EXPECT_EQ(e.Reponse(1).trimmed(), QStringLiteral("perdu"));
    }
}

// A record stream longer than its slot is refused before any byte reaches
// the file, so the next respondent is never overwritten.
TEST(TvultarSaisieRecord, OverlongRecordIsRefusedBeforeWriting)
{
    EtudeTest e(23);
    Remplit(e, 3);
    const QByteArray avant = e.Octets();
    dynamic_cast<TvultarTexte&>(*e.param.GetQuestion(1)).Champ = 40; // wider than its laid-out cell
    e.Repond(QStringLiteral("un nom bien plus long que vingt"), QStringLiteral("1"), QStringLiteral("1"));
    for (const qint32 place : {2, -1}) {
        SCOPED_TRACE(place);
        EXPECT_EQ(MessageDe([&] { e.saisie.Enregistrer(place); }), SErreurEnregistrement);
        EXPECT_TRUE(BytesEqual(avant, e.Octets()));
        EXPECT_EQ(e.saisie.NbIndividus(), 3);
    }
}

// A read-only file refuses writes with the write error and stays as it was.
TEST(TvultarSaisieRecord, ReadOnlyFileRefusesWrites)
{
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(int(version));
        EtudeTest e(version);
        Remplit(e, 2);
        e.saisie.SetReadOnly(true);
        ASSERT_TRUE(e.saisie.Ouvert());
        const QByteArray avant = e.Octets();
        EXPECT_EQ(MessageDe([&] { e.saisie.Enregistrer(-1); }), SErreurEcriture);
        EXPECT_EQ(e.Octets(), avant);
        EXPECT_EQ(e.saisie.NbIndividus(), 2);
    }
}

TEST(TvultarSaisieRecord, ConditionLanguage)
{
    EtudeTest e(21);
    e.Repond(QStringLiteral("éloïse"), QStringLiteral("7"), QStringLiteral("2"));
    struct Cas
    {
        const char* condition;
        bool attendu;
    };
    const Cas cas[] = {
        {"Q2>5", true},
        {"Q2<5", false},
        {"Q2=7", true},
        {"Q2<>7", false},
        {"Q2=7,0", true},
        {"Q2=sept", false},
        {"Q258=7", false}, // no question 258: the number is not taken modulo 256
        {"Q99999999999=7", false},
        {"Q3=OU(M1 M2)", true},
        {"Q3=OU(M1 M3)", false},
        {"Q3=ET(M1 M2)", false},
        {"Q3=ET(M2)", true},
        {"Q1=eloise", true},
        {"Q1= E L O I S E", true},
        {"Q1<>eloise", false},
        {"Q1>A", true},
        {"Q2>5 OU Q2<0", true},
        {"Q2<5 OU Q2>6", true},
        {"Q2<5 OU Q2<6", false},
        {"Q2>5 ET Q2<8", true},
        {"Q2>5 ET Q2<6", false},
        {"Q2<5 ET Q2>5 OU Q2=7", false}, // A and (B or C)
        {"Q2>5 ET Q2<5 OU Q2=7", true},
        {"Q2>5 OU Q2<5 ET Q2=1", true}, // A or B
        {"(Q2>5 OU Q2<0) ET Q3=OU(M2)", true},
        {"(Q2<5 OU Q2<0) ET Q3=OU(M2)", false},
        {"(Q2>5)", true},
        {"Q9=1", false}, // no such question
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(e.saisie.EvalueCondition(QString::fromUtf8(c.condition)), c.attendu);
    }
}

// A term names its question by the whole number: in a questionnaire of 300
// questions, Q300 looks at question 300, not at question 44.
TEST(TvultarSaisieRecord, ConditionTermsReachQuestionsPast255)
{
    TvultarParam param;
    param.SetVersion(21);
    for (int i = 1; i <= 300; ++i) {
        auto quanti = New<TvultarQuanti>();
        quanti->Min = 0;
        quanti->max = 999;
        quanti->NbrCar = 3;
        quanti->MajFormat();
        param.AjouteVraiChamps(std::move(quanti));
    }
    param.CreerBuffer();
    QString trois = QStringLiteral("3");
    QString sept = QStringLiteral("7");
    param.GetQuestion(44)->MetReponse(trois);
    param.GetQuestion(300)->MetReponse(sept);
    TvultarSaisie saisie;
    saisie.SetParam(&param);
    EXPECT_TRUE(saisie.EvalueCondition(QStringLiteral("Q300=7")));
    EXPECT_FALSE(saisie.EvalueCondition(QStringLiteral("Q300=3")));
    EXPECT_TRUE(saisie.EvalueCondition(QStringLiteral("Q44=3")));
    EXPECT_FALSE(saisie.EvalueCondition(QStringLiteral("Q301=7")));
    saisie.SetParam(nullptr);
}

// Condition lines skip questions; lines that send the route round in a
// circle end the walk instead of recursing for ever.
TEST(TvultarSaisieRecord, QSuivanteFollowsConditionLinesAndStopsOnACycle)
{
    EtudeTest e(21);
    e.Repond(QStringLiteral("a"), QStringLiteral("7"), QStringLiteral("1"));
    auto condition = [&](int question, const char* formule, qint32 suite) {
        auto stx = std::make_unique<TStxConditionnel>();
        stx->Formule = QString::fromLatin1(formule);
        stx->Suite = suite;
        e.param.AttacherStx(question, std::move(stx));
    };
    condition(2, "Q3=OU(M2)", 2); // skipped: goes on after question 2
    EXPECT_EQ(e.saisie.QSuivante(1), 3);
    EXPECT_FALSE(e.saisie.Visible());

    EtudeTest boucle(21);
    boucle.Repond(QStringLiteral("a"), QStringLiteral("7"), QStringLiteral("1"));
    auto stx = std::make_unique<TStxConditionnel>();
    stx->Formule = QStringLiteral("Q2>50");
    stx->Suite = 1; // back before the question: a cycle
    boucle.param.AttacherStx(2, std::move(stx));
    EXPECT_EQ(boucle.saisie.QSuivante(1), 2);
    EXPECT_FALSE(boucle.saisie.Visible());
}

// Extra values come back as closed questions after the real ones, following
// the current respondent; reloading replaces them.
TEST(TvultarSaisieRecord, ExtraValuesBecomeClosedQuestions)
{
    EtudeTest e(21);
    Remplit(e, 2);
    auto fictif = std::make_unique<TvultarFictif>();
    fictif->Titre = QStringLiteral("Segment");
    fictif->Reponse.Add(QStringLiteral("A"));
    fictif->Reponse.Add(QStringLiteral("B"));
    for (qint32 code : {2, 1}) {
        auto r = std::make_unique<TuneRepQuali>();
        r->Nb = 1;
        r->rep[0] = code;
        fictif->Valeur.Add(std::move(r));
    }
    e.saisie.AjouteValPlus(std::move(fictif));
    e.saisie.SaveValPlus();
    EXPECT_TRUE(QFile::exists(e.chemin + QStringLiteral(".VS01")));

    e.saisie.LoadValPlus();
    e.saisie.LoadValPlus(); // reloading does not pile the questions up
    ASSERT_EQ(e.param.NbQuestionsAffichage(), 5);
    auto* q = dynamic_cast<TvultarQualiFic*>(e.param.QuestionAffichage(4));
    ASSERT_NE(q, nullptr);
    e.saisie.SetIndividu(1);
    EXPECT_EQ(q->GetAsString(), QStringLiteral("B"));
    e.saisie.SetIndividu(2);
    EXPECT_EQ(q->GetAsString(), QStringLiteral("A"));
    // A partial read asking for the extra value reads the whole respondent.
    e.saisie.litVariable(1, {5}, nullptr, 21);
    EXPECT_EQ(e.saisie.Individu(), 1);
    EXPECT_EQ(q->GetAsString(), QStringLiteral("B"));

    e.saisie.ClearValPlus();
    EXPECT_EQ(e.param.NbQuestionsAffichage(), 4);
    EXPECT_EQ(e.saisie.LesValPlus().Count(), 0);
}
