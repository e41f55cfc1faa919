// A whole respondent read from a record stream must leave the questionnaire
// exactly as a reset followed by each question's own stream reader does,
// whatever the previous respondent left behind: the whole-record reader skips
// the reset of the cells it overwrites and decodes some of them from the
// record's bytes itself.
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarinfouser.h"
#include "questionnaire/tvultarmemotext.h"
#include "questionnaire/tvultarqualific.h"
#include "questionnaire/tvultarwidetext.h"
#include "questionnairememoire.h"
#include "support/tirage.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <gtest/gtest.h>
#include <QtEndian>

using namespace memoire;

namespace {

// 1 text of 8, 2 text of 3 slots of 5, 3 number, 4 closed, 5 closed of 3
// answers among 6, 6 wide text (a text subclass), 7 computed.
void LfeConstruit(TvultarParam& p, quint8 version = 23)
{
    p.SetVersion(version);
    auto t = Texte();
    t->NbrRep = 1;
    t->Champ = 8;
    p.AjouteVraiChamps(std::move(t));
    auto t3 = Texte();
    t3->NbrRep = 3;
    t3->Champ = 5;
    p.AjouteVraiChamps(std::move(t3));
    p.AjouteVraiChamps(Quanti());
    p.AjouteVraiChamps(Quali(1, 5));
    p.AjouteVraiChamps(Quali(3, 6));
    auto w = New<TVultarWideText>();
    w->NbrRep = 1;
    w->Champ = 10;
    w->FTitre.Add(QStringLiteral("Large"));
    p.AjouteVraiChamps(std::move(w));
    p.AjouteVraiChamps(New<TvultarCalcul>());
    p.CreerBuffer();
}

// Everything a reader sets, null strings told apart from empty ones; of
// questions taken from their questionnaire once, as a reader of columns
// does (asking for a question again tells the questionnaire its answers may
// change).
std::string LfeEtatDe(const std::vector<TVultarQuestion*>& questions)
{
    const auto texte = [](const QString& s) {
        return s.isNull() ? QStringLiteral("<null>") : QLatin1Char('[') + s + QLatin1Char(']');
    };
    QStringList etat;
    for (int i = 0; i < int(questions.size()); ++i) {
        TVultarQuestion* q = questions[size_t(i)];
        QString e = QStringLiteral("%1: statut %2 nc %3 nsp %4 repondu %5")
                        .arg(i + 1)
                        .arg(q->TypeRep)
                        .arg(q->Nc())
                        .arg(q->GetNSP())
                        .arg(q->ReponduRep(0));
        if (auto* w = dynamic_cast<TVultarWideText*>(q)) {
            e += QStringLiteral(" large ") + texte(w->rep[0]) + texte(w->RepExt[0]);
        } else if (auto* t = dynamic_cast<TvultarTexte*>(q)) {
            for (const QString& s : t->rep)
                e += QLatin1Char(' ') + texte(s);
        } else if (auto* n = dynamic_cast<TvultarQuanti*>(q)) {
            e += QStringLiteral(" valeur %1").arg(n->rep, 0, 'g', 17);
        } else if (auto* c = dynamic_cast<TvultarQuali*>(q)) {
            e += QStringLiteral(" nb %1 codes").arg(c->LeNbRep);
            for (quint8 code : c->rep)
                e += QLatin1Char(' ') + QString::number(code);
        } else if (auto* k = dynamic_cast<TvultarCalcul*>(q)) {
            e += QStringLiteral(" calcul %1").arg(k->rep, 0, 'g', 17);
        }
        etat << e;
    }
    return etat.join(QLatin1Char('\n')).toStdString();
}

std::vector<TVultarQuestion*> LfeQuestions(TvultarParam& p)
{
    std::vector<TVultarQuestion*> questions;
    for (int i = 0; i < p.NbQuestionsFichier(); ++i)
        questions.push_back(p.QuestionFichier(i));
    return questions;
}

std::string LfeEtat(TvultarParam& p)
{
    return LfeEtatDe(LfeQuestions(p));
}

using LfeReponses = std::function<void(TvultarParam&)>;

QByteArray LfeFiche(const LfeReponses& reponses)
{
    TvultarParam p;
    LfeConstruit(p);
    p.RAZTotal();
    reponses(p);
    TMemoryStream flux;
    p.SaveRecordToStream(flux);
    // A record fills its slot of the data file.
    return QByteArray(flux.Data() + QByteArray(p.TailleIndividu - flux.Size(), '\0'));
}

// What a reset and each question's stream reader make of a record, the
// answers a reset leaves alone (a number's value) kept from before.
bool LfeLitParReference(TvultarParam& p, const QByteArray& fiche)
{
    p.RAZTotal();
    TMemoryStream flux(fiche);
    try {
        StreamReadInt32(flux);
        p.InfoUser().LoadRecordStream(flux);
        for (int i = 0; i < p.NbQuestionsFichier(); ++i)
            p.QuestionFichier(i)->LoadRecordStream(flux);
    } catch (const EReadError&) {
        return true;
    }
    return false;
}

bool LfeLit(TvultarParam& p, const QByteArray& fiche)
{
    TMemoryStream flux(fiche);
    try {
        p.LoadRecordFromStream(flux);
    } catch (const EReadError&) {
        return true;
    }
    return false;
}

void LfeRepondTout(TvultarParam& p)
{
    Q<TvultarTexte>(p, 1).rep[0] = QStringLiteral("Dupont");
    Q<TvultarTexte>(p, 1).SetTypeRep(6);
    auto& t3 = Q<TvultarTexte>(p, 2);
    t3.rep[0] = QStringLiteral("abcde");
    t3.rep[1] = QStringLiteral("fg");
    t3.rep[2] = QStringLiteral("hij");
    t3.SetTypeRep(5);
    Q<TvultarQuanti>(p, 3).rep = 41.123456789;
    Q<TvultarQuanti>(p, 3).SetTypeRep(1);
    Donne(Q<TvultarQuali>(p, 4), {3});
    Donne(Q<TvultarQuali>(p, 5), {6, 1, 4});
    auto& w = Q<TVultarWideText>(p, 6);
    w.rep[0] = QStringLiteral("Łódź");
    w.SetTypeRep(StatutRep::Indetermine);
}

// Overwrites the int32 at a 0-based offset of a record.
QByteArray LfeAvecMot(QByteArray fiche, qint64 position, qint32 valeur)
{
    qToLittleEndian<qint32>(valeur, fiche.data() + position);
    return fiche;
}

} // namespace

TEST(LectureFicheEntiere, EveryRecordReadsAsAfterAResetWhateverCameBefore)
{
    TvultarParam modele;
    LfeConstruit(modele);
    const QByteArray tout = LfeFiche(LfeRepondTout);
    const qint64 base = TvultarParam::DebutCellulesFlux(tout.constData(), tout.size());
    const qint64 texte1 = base + modele.QuestionFichier(0)->PosQuestion(); // status byte
    const qint64 nombre = base + modele.QuestionFichier(2)->PosQuestion();

    struct Cas
    {
        const char* nom;
        QByteArray fiche;
    };
    const std::vector<Cas> cas = {
        {"all answered", tout},
        {"nothing answered", LfeFiche([](TvultarParam&) {})},
        {"no answer and not concerned",
         LfeFiche([](TvultarParam& p) {
             Q<TvultarTexte>(p, 1).SetTypeRep(StatutRep::SansReponse);
             Q<TvultarQuanti>(p, 3).SetTypeRep(StatutRep::SansReponse);
             Q<TvultarQuali>(p, 4).SetTypeRep(StatutRep::NonConcerne);
         })},
        {"texts with blanks, control and high bytes",
         LfeFiche([](TvultarParam& p) {
             Q<TvultarTexte>(p, 1).rep[0] = QStringLiteral("\u20ac\u0153\u201a x");
             Q<TvultarTexte>(p, 1).SetTypeRep(5);
             Q<TvultarTexte>(p, 2).rep[1] = QStringLiteral("é");
             Q<TvultarTexte>(p, 2).SetTypeRep(1);
         })},
        // Damaged text fields: blanks only, a length past the field, a
        // negative length, a length past the record.
        {"blank text bytes", LfeAvecMot(LfeAvecMot(tout, texte1 + 1, 3), texte1 + 5, 0x09202020)},
        {"text longer than its field", LfeAvecMot(tout, texte1 + 1, 11)},
        {"negative text length", LfeAvecMot(tout, texte1 + 1, -4)},
        {"text length past the record", LfeAvecMot(tout, texte1 + 1, 100000)},
        // A user-information length word that pushes the cells towards the
        // end of the record: a number is cut short and the read raises.
        {"cells pushed past the record", LfeAvecMot(tout, 4, qint32(tout.size() - 4 - (nombre - base) - 3))},
        {"cells pushed to the end", LfeAvecMot(tout, 4, qint32(tout.size() - 4))},
        // Length words that would end the user information before or inside
        // the word itself: the cells start after the word.
        {"length word 0", LfeAvecMot(tout, 4, 0)},
        {"length word 3", LfeAvecMot(tout, 4, 3)},
        {"length word 5", LfeAvecMot(tout, 4, 5)},
    };
    for (const Cas& c : cas) {
        for (const Cas& avant : cas) {
            SCOPED_TRACE(std::string(c.nom) + " after " + avant.nom);
            TvultarParam reference;
            LfeConstruit(reference);
            LfeLitParReference(reference, avant.fiche);
            const bool leve = LfeLitParReference(reference, c.fiche);
            TvultarParam p;
            LfeConstruit(p);
            LfeLit(p, avant.fiche);
            EXPECT_EQ(LfeLit(p, c.fiche), leve);
            EXPECT_EQ(LfeEtat(p), LfeEtat(reference));
        }
    }
}

TEST(LectureFicheEntiere, AnswerTextsHandedOutKeepTheirValueAcrossReads)
{
    // Texts are decoded over the strings they replace: one a caller holds
    // must not change under it, in either layout.
    for (const quint8 version : {quint8(21), quint8(23)}) {
        SCOPED_TRACE(version);
        TvultarParam p;
        LfeConstruit(p, version);
        const auto fiche = [&](const QString& texte) {
            p.RAZTotal();
            Q<TvultarTexte>(p, 1).rep[0] = texte;
            Q<TvultarTexte>(p, 1).SetTypeRep(quint8(texte.size()));
            if (version >= 23) {
                TMemoryStream flux;
                p.SaveRecordToStream(flux);
                return QByteArray(flux.Data() + QByteArray(p.TailleIndividu - flux.Size(), '\0'));
            }
            p.Recupere();
            return p.Buffer()->Mid(1, p.TailleIndividu);
        };
        const QByteArray a = fiche(QStringLiteral("Martin"));
        const QByteArray b = fiche(QStringLiteral("Durand"));
        const auto lit = [&](const QByteArray& octets) {
            if (version >= 23) {
                TMemoryStream flux(octets);
                p.LoadRecordFromStream(flux);
            } else {
                p.Buffer()->Write(1, octets.constData(), octets.size());
                p.Actualise(1);
            }
        };
        lit(a);
        lit(a); // the string read first now has a buffer of its own to reuse
        const QString tenu = Q<TvultarTexte>(p, 1).rep[0];
        lit(b);
        EXPECT_EQ(tenu, QStringLiteral("Martin"));
        EXPECT_EQ(Q<TvultarTexte>(p, 1).rep[0], QStringLiteral("Durand"));
    }
}

// The read of one number across respondents has a road of its own. Over
// drawn records (any status and value bits in the number's cell, a
// user-information length word anywhere, records cut short), it leaves the
// questionnaire, the user information included, as a whole reset followed
// by a partial read of that record leaves it, and raises where that raises.
TEST(LectureFicheEntiere, ANumberReadAcrossRecordsReadsAsAResetThenAPartialRead)
{
    const quint64 graine = tirage::Graine(3);
    const int tours = tirage::Tours(3000);
    tirage::Annonce(graine, tours);
    std::mt19937_64 tirageFiches(graine);
    TvultarParam modele;
    LfeConstruit(modele);
    const QByteArray tout = LfeFiche(LfeRepondTout);
    const QByteArray vide = LfeFiche([](TvultarParam&) {});
    const qint64 base = TvultarParam::DebutCellulesFlux(tout.constData(), tout.size());
    const qint64 nombre = base + modele.QuestionFichier(2)->PosQuestion();
    const std::vector<qint32> colonne{3};

    TvultarParam p;
    LfeConstruit(p);
    const std::vector<TVultarQuestion*> questions = LfeQuestions(p);
    // Read each record after a whole reset, never in the column's own case;
    // a reset leaves a number's value, so both read the same records.
    TvultarParam reference;
    LfeConstruit(reference);
    const auto lit = [&](TvultarParam& q, const QByteArray& fiche) {
        try {
            q.LoadRecordFromMemory(fiche.constData(), fiche.size(), colonne);
        } catch (const EReadError&) {
            return true;
        }
        return false;
    };
    // The user information as the const accessor gives it, which leaves a
    // column read's own case in place.
    const auto dateModification = [](const TvultarParam& q) {
        try {
            return QString::number(q.InfoUser().DateModification(), 'g', 17);
        } catch (const EReadError&) {
            return QStringLiteral("raises");
        }
    };
    // And as its own reader makes it of the bytes before the cells, which
    // neither road is asked to copy.
    TvultarParam infos;
    LfeConstruit(infos);
    const auto infoAttendue = [&](const QByteArray& fiche) {
        const qint64 fin = TvultarParam::DebutCellulesFlux(fiche.constData(), fiche.size());
        TMemoryStream flux(fiche.left(qsizetype(fin)));
        flux.SetPosition(qMin<qint64>(4, fin));
        try {
            infos.InfoUser().LoadRecordStream(flux);
        } catch (const EReadError&) {
            return QStringLiteral("raises");
        }
        return dateModification(infos);
    };
    for (int i = 0; i < tours; ++i) {
        const quint64 x = tirageFiches();
        QByteArray fiche = (x & 1) ? tout : vide;
        fiche[qsizetype(nombre)] = char(x >> 8);
        const quint64 bits = (x >> 16) % 3 == 0 ? std::bit_cast<quint64>(double(qint32(x >> 20) % 100000))
                                                : x * 0x9E3779B97F4A7C15ull;
        qToLittleEndian<quint64>(bits, fiche.data() + nombre + 1);
        const bool abimee = (x >> 24) % 4 == 0 || (x >> 40) % 5 == 0;
        if ((x >> 24) % 4 == 0) {
            const qint32 mots[] = {-5, 0, 3, 4, 5, 44, qint32(fiche.size() - 4), qint32(fiche.size() - 4 - 8),
                                   qint32(fiche.size()), qint32(x >> 32)};
            fiche = LfeAvecMot(fiche, 4, mots[(x >> 28) % std::size(mots)]);
        }
        if ((x >> 40) % 5 == 0)
            fiche.truncate(qsizetype((x >> 44) % quint64(fiche.size() + 1)));
        SCOPED_TRACE(::testing::Message() << "replay: " << tirage::Rejoue(graine, tours));
        SCOPED_TRACE(::testing::Message() << "record " << i << ", " << fiche.size() << " bytes: "
                                          << fiche.toHex().constData());

        reference.RAZTotal();
        const bool leve = lit(reference, fiche);
        ASSERT_EQ(lit(p, fiche), leve);
        ASSERT_EQ(LfeEtatDe(questions), LfeEtat(reference));
        // Both roads find the cells where the user information's own
        // reader, as a whole read runs it, ends.
        {
            TMemoryStream flux(fiche);
            flux.SetPosition(qMin<qint64>(4, fiche.size()));
            bool finLue = true;
            try {
                infos.InfoUser().LoadRecordStream(flux);
            } catch (const EReadError&) {
                finLue = false;
            }
            if (finLue) {
                ASSERT_EQ(TvultarParam::DebutCellulesFlux(fiche.constData(), fiche.size()), flux.Position());
            }
        }
        const QString info = infoAttendue(fiche);
        ASSERT_EQ(dateModification(p), info);
        ASSERT_EQ(dateModification(reference), info);
        // Now and then the identification, through the accessor that ends
        // the column read's own case: the next read starts it again. Not of
        // a damaged record, which may not hold one: each would make its own.
        if (i % 7 == 6 && !abimee) {
            const QString attendue = infos.InfoUser().Identification().ToString();
            QString lue;
            try {
                lue = p.InfoUser().Identification().ToString();
            } catch (const EReadError&) {
                lue = QStringLiteral("raises");
            }
            ASSERT_EQ(lue, attendue);
        }
    }
}

// A reset walks the questions in file order and remembers each position's
// class from one reset or read to the next: every answer must still read as
// in a twin questionnaire never answered, whatever classes were drawn (exact
// classes and subclasses of the ones it knows), whatever was answered, after
// a record was read and after a question was removed (each position then
// holding another class).
TEST(LectureFicheEntiere, AResetLeavesEveryAnswerAsInATwinNeverAnswered)
{
    const quint64 graine = tirage::Graine(11);
    const int tours = tirage::Tours(300);
    tirage::Annonce(graine, tours);
    enum Genre { GTexte, GNombre, GFermee, GLarge, GMemo, GCalcul, GHeure, GFichier, NbGenres };
    const auto construit = [](TvultarParam& p, const std::vector<int>& genres) {
        p.SetVersion(23);
        for (int g : genres) {
            switch (g) {
            case GTexte: {
                auto t = Texte();
                t->NbrRep = 2;
                t->Champ = 5;
                p.AjouteVraiChamps(std::move(t));
                break;
            }
            case GNombre:
                p.AjouteVraiChamps(Quanti());
                break;
            case GFermee:
                p.AjouteVraiChamps(Quali(3, 6));
                break;
            case GLarge: {
                auto w = New<TVultarWideText>();
                w->NbrRep = 1;
                w->Champ = 10;
                p.AjouteVraiChamps(std::move(w));
                break;
            }
            case GMemo:
                p.AjouteVraiChamps(New<TVultarMemoText>());
                break;
            case GCalcul:
                p.AjouteVraiChamps(New<TvultarCalcul>());
                break;
            case GHeure:
                p.AjouteVraiChamps(New<TvultarHeure>());
                break;
            case GFichier: {
                auto f = New<TvultarQualiFic>();
                f->NbrRep = 1;
                p.AjouteVraiChamps(std::move(f));
                break;
            }
            }
        }
        p.CreerBuffer();
    };
    // What the reset sets beyond the common state: memo texts and codes,
    // times.
    const auto etat = [](TvultarParam& p) {
        std::string e = LfeEtat(p);
        for (int i = 0; i < p.NbQuestionsFichier(); ++i) {
            TVultarQuestion* q = p.QuestionFichier(i);
            if (auto* m = dynamic_cast<TVultarMemoText*>(q))
                e += "\nmemo " + m->Texte().toStdString() + "|" + m->CodeMemo().toStdString();
            else if (auto* h = dynamic_cast<TvultarHeure*>(q))
                e += "\nheure " + std::to_string(h->rep);
            else if (auto* f = dynamic_cast<TvultarQualiFic*>(q))
                e += "\nfichier " + std::to_string(f->LeNbRep) + " " + std::to_string(f->rep[0]);
        }
        return e;
    };
    // Each answer as a respondent gives it, in what a reset clears: a
    // text's first slot, a number's status (its value is kept).
    const auto repond = [](TvultarParam& p, std::mt19937_64& hasard) {
        for (int i = 0; i < p.NbQuestionsFichier(); ++i) {
            TVultarQuestion* q = p.QuestionFichier(i);
            if (hasard() % 4 == 0)
                continue;
            if (auto* m = dynamic_cast<TVultarMemoText*>(q)) {
                m->SetTexte(QStringLiteral("note %1").arg(i));
            } else if (auto* w = dynamic_cast<TVultarWideText*>(q)) {
                w->rep[0] = QStringLiteral("large");
                w->RepExt[0] = QStringLiteral("externe");
            } else if (auto* t = dynamic_cast<TvultarTexte*>(q)) {
                t->rep[0] = QStringLiteral("ab");
            } else if (auto* c = dynamic_cast<TvultarQuali*>(q)) {
                Donne(*c, {2, 5});
            } else if (auto* k = dynamic_cast<TvultarCalcul*>(q)) {
                k->rep = 3.0;
            } else if (auto* h = dynamic_cast<TvultarHeure*>(q)) {
                h->rep = 3600;
            }
            q->SetTypeRep(1);
        }
    };

    int lus = 0;
    int deplaces = 0;
    for (int tour = 0; tour < tours; ++tour) {
        SCOPED_TRACE(::testing::Message()
                     << "round " << tour << ", replay: " << tirage::Rejoue(graine + tour));
        std::mt19937_64 hasard(graine + quint64(tour));
        std::vector<int> genres(size_t(2 + hasard() % 10));
        for (int& g : genres)
            g = int(hasard() % NbGenres);
        TvultarParam p;
        TvultarParam jumeau;
        construit(p, genres);
        construit(jumeau, genres);
        jumeau.RAZTotal();

        repond(p, hasard);
        if (hasard() % 2 == 0) {
            // A record read remembers the classes first.
            TMemoryStream flux;
            p.SaveRecordToStream(flux);
            QByteArray fiche(flux.Data() + QByteArray(p.TailleIndividu - flux.Size(), '\0'));
            TMemoryStream lecture(fiche);
            p.LoadRecordFromStream(lecture);
            repond(p, hasard);
            ++lus;
        }
        p.RAZTotal();
        ASSERT_EQ(etat(p), etat(jumeau));

        // Every position after the first now holds the class of the next.
        p.SupprimeVraiChamps(p.QuestionFichier(0));
        jumeau.SupprimeVraiChamps(jumeau.QuestionFichier(0));
        jumeau.RAZTotal();
        repond(p, hasard);
        p.RAZTotal();
        ASSERT_EQ(etat(p), etat(jumeau));
        ++deplaces;
    }
    std::printf("%d rounds, %d after a record read, %d after a removal\n", tours, lus, deplaces);
}
