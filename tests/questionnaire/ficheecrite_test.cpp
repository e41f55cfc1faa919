// The record a respondent is stored as, composed in a stream kept from one
// respondent to the next: its bytes must be those of its layout whatever the
// study, the answers and the record composed before, judged here by reading
// the bytes by the layout rather than by the writers that made them.
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "questionnaire/fluxfiche.h"
#include "questionnaire/questionfactory.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultarinconnu.h"
#include "questionnaire/tvultarinfouser.h"
#include "questionnaire/tvultarqualific.h"
#include "questionnairememoire.h"
#include "support/tirage.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <QtEndian>
#include <random>

using namespace memoire;

namespace {

// Windows-1252 as the data files hold it, for the judge: one byte per
// UTF-16 unit, '?' for what the code page lacks.
quint8 FeCp1252(char16_t c)
{
    static const char16_t hauts[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return quint8(c);
    for (int i = 0; i < 32; ++i)
        if (hauts[i] == c)
            return quint8(0x80 + i);
    return '?';
}

QByteArray FeAnsi(const QString& s)
{
    QByteArray b;
    for (QChar c : s)
        b.append(char(FeCp1252(c.unicode())));
    return b;
}

qint32 FeInt32(const QByteArray& b, qint64 p)
{
    return qFromLittleEndian<qint32>(b.constData() + p);
}

QString FeHex(const QByteArray& b)
{
    return QString::fromLatin1(b.toHex(' '));
}

// The texts an answer is drawn from: empty and null, blanks around, controls,
// the code page's own high characters, characters it lacks (a surrogate pair
// included) and texts longer than any field.
const QString& FeTexte(std::mt19937& alea)
{
    static const QString textes[] = {
        QString(),
        QStringLiteral(""),
        QStringLiteral("oui"),
        QStringLiteral("   "),
        QStringLiteral("  Dupont  "),
        QStringLiteral("\tA\nB\x01"),
        QStringLiteral("été à l'Œil: 5 € – “ok” … ÿ"),
        QStringLiteral("Ωμέγα 漢字 ") + QString::fromUcs4(U"\U0001F600") + QStringLiteral(" x"),
        QStringLiteral("\u00A0nbsp\u00A0"),
        QString(300, QLatin1Char('L')),
        QStringLiteral(" ") + QString(120, QChar(0x20AC)) + QStringLiteral("é "),
        QStringLiteral("abc") + QString(40, QLatin1Char(' ')) + QStringLiteral("d")};
    return textes[alea() % std::size(textes)];
}

// Numbers of every form: whole, fractional, negative, tiny, huge, the
// undetermined answer, infinities and not-a-number (a cell stores whatever
// value the question holds).
double FeNombre(std::mt19937& alea, bool ancien)
{
    const double nombres[] = {
        0.0,  -0.0,  1.0,  -7.0, 12345.0, 0.1,    -2.5e-3,  1e-300,    4.9e-324,    3.141592653589793,
        1e15, -1e35, 1e35, 2e35, 1e300,   -1e300, HUGE_VAL, -HUGE_VAL, std::nan("")};
    double v = nombres[alea() % std::size(nombres)];
    if (alea() % 3 == 0)
        v = std::ldexp(double(alea()) - double(alea()), int(alea() % 200) - 100);
    // The old layout's six-byte real cannot hold 2^127 and beyond: such a
    // value is refused before a record is made.
    if (ancien && !(std::fabs(v) < 1e38))
        v = 1.5;
    return v;
}

// A study of `n` questions of every kind the factory makes, plus the
// fictive closed question and the unknown kind, with definitions drawn.
void FeConstruit(TvultarParam& p, quint8 version, int n, std::mt19937& alea)
{
    std::vector<quint8> codes;
    for (int code = 0; code < 256; ++code)
        if (CreateQuestion(quint8(code)))
            codes.push_back(quint8(code));
    p.SetVersion(version);
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<TVultarQuestion> q;
        const size_t sorte = alea() % (codes.size() + 4);
        // Text, number and closed questions, every record's bulk, weigh more.
        if (sorte >= codes.size() + 1)
            q = CreateQuestion(quint8(1 + alea() % 3));
        else if (sorte == codes.size())
            q.reset(alea() % 2 ? static_cast<TVultarQuestion*>(New<TVultarInconnu>().release())
                               : New<TvultarQualiFic>().release());
        else
            q = CreateQuestion(codes[sorte]);
        q->FTitre.Add(QStringLiteral("Q%1").arg(i + 1));
        if (auto* t = dynamic_cast<TvultarTexte*>(q.get())) {
            t->Champ = alea() % 5 == 0 ? int(alea() % 3) : int(alea() % 256);
            // Stream definitions hold one slot (none for a cell of width 0).
            t->NbrRep = version >= 23 ? quint8(alea() % 8 == 0 ? 0 : 1) : quint8(1 + alea() % 3);
        }
        if (auto* c = dynamic_cast<TvultarQuali*>(q.get())) {
            c->NbrRep = quint8(alea() % 6 == 0 ? 0 : 1 + alea() % (alea() % 4 == 0 ? 40 : 4));
            const int labels = alea() % 5 == 0 ? 250 + int(alea() % 20) : int(alea() % 12);
            for (int k = 1; k <= labels; ++k)
                c->FReponses.Add(QStringLiteral("R%1").arg(k));
            c->LibCourt = alea() % 4 == 0;
            for (int k = int(alea() % 300); k > 0; --k)
                c->frepc.Add(QStringLiteral("r"));
        }
        p.AjouteVraiChamps(std::move(q));
    }
    p.CreerBuffer();
}

// Answers drawn: every question first from a stored cell of random bytes
// (whose first byte is most often a status), then text, number and closed
// answers set over it as entry leaves them, and sometimes a status alone.
void FeRepond(TvultarParam& p, std::mt19937& alea, bool ancien)
{
    const quint8 statuts[] = {0, 1, 2, 3, 5, 40, 100, 253, 254, 255};
    auto statut = [&] { return statuts[alea() % std::size(statuts)]; };
    p.RAZTotal();
    for (int i = 0; i < p.NbQuestionsFichier(); ++i) {
        TVultarQuestion* q = p.QuestionFichier(i);
        if (alea() % 2 == 0) {
            TGrosArray cellule;
            std::vector<char> octets(2048);
            for (char& o : octets)
                o = char(alea());
            octets[0] = char(statut());
            for (int k = 1; k < 5; ++k)
                if (alea() % 2 == 0)
                    octets[size_t(k)] = char(alea() % 6);
            cellule.Write(1, octets.data(), qint64(octets.size()));
            try {
                qint64 pos = 1;
                q->Recup(pos, cellule, 20);
            } catch (const Exception&) {
            }
        }
        if (auto* t = dynamic_cast<TvultarTexte*>(q)) {
            for (size_t k = 0; k < 10; ++k)
                if (alea() % 2 == 0)
                    t->rep[k] = FeTexte(alea);
            if (alea() % 2 == 0)
                t->TypeRep = statut();
        } else if (auto* n = dynamic_cast<TvultarQuanti*>(q)) {
            n->rep = FeNombre(alea, ancien);
            if (alea() % 2 == 0)
                n->TypeRep = statut();
        } else if (auto* c = dynamic_cast<TvultarQuali*>(q);
                   c != nullptr && typeid(*q) == typeid(TvultarQuali)) {
            if (alea() % 2 == 0) {
                for (size_t k = 0; k < 256; ++k)
                    c->rep[k] = quint8(alea() % 4 == 0 ? alea() : alea() % 8);
                c->LeNbRep = quint8(alea() % (c->NbrRep + 3));
                c->TypeRep = statut();
            }
        }
    }
}

// The stream layout read cell by cell. Text, number and closed cells are
// decoded by their layout; other kinds' cells must be the bytes their own
// writer puts in a plain memory stream. Empty when the record holds its
// study's answers, else what differs.
std::string FeJugeFlux(TvultarParam& p, const QByteArray& fiche)
{
    std::string ecarts;
    auto ecart = [&](int i, const QString& quoi) {
        if (ecarts.size() < 2000)
            ecarts += QStringLiteral("question %1: %2\n").arg(i + 1).arg(quoi).toStdString();
    };
    if (fiche.size() < 4 || FeInt32(fiche, 0) != fiche.size())
        return "the leading word is not the record's length";
    // The user information, but for the time of its writing (bytes 28 to
    // 35: after its length, the respondent's identification and creation).
    TMemoryStream info;
    p.InfoUser().SaveRecordStream(info);
    QByteArray lue = fiche.mid(4, info.Size());
    QByteArray propre = info.Data();
    if (lue.size() != propre.size() || propre.size() < 36)
        return "the user information differs in length";
    lue.replace(28, 8, QByteArray(8, '\0'));
    propre.replace(28, 8, QByteArray(8, '\0'));
    if (lue != propre)
        return "the user information differs";
    qint64 pos = 4 + info.Size();
    for (int i = 0; i < p.NbQuestionsFichier(); ++i) {
        TVultarQuestion* q = p.QuestionFichier(i);
        const std::type_info& type = typeid(*q);
        if (pos > fiche.size())
            return ecarts + "the record ends before its cells";
        if (type == typeid(TvultarTexte)) {
            auto* t = static_cast<TvultarTexte*>(q);
            if (t->NbrRep == 0)
                continue;
            const qint64 w = qMax(t->Champ, 0);
            if (fiche.mid(pos, 1) != QByteArray(1, char(t->TypeRep)))
                ecart(i, QStringLiteral("text status"));
            ++pos;
            for (int k = 0; k < qMin<int>(t->NbrRep, 10); ++k, pos += 4 + w) {
                QByteArray b = FeAnsi(t->rep[size_t(k)].left(int(w)));
                // Blanks and controls (codes up to 32) are trimmed at both ends.
                while (!b.isEmpty() && quint8(b.front()) <= 32)
                    b.remove(0, 1);
                while (!b.isEmpty() && quint8(b.back()) <= 32)
                    b.chop(1);
                const QByteArray champ = fiche.mid(pos, 4 + w);
                if (champ.size() != 4 + w || FeInt32(champ, 0) != b.size() || champ.mid(4, b.size()) != b ||
                    champ.mid(4 + b.size()) != QByteArray(int(w) - b.size(), '\0'))
                    ecart(i, QStringLiteral("text field %1 %2 for \"%3\"")
                                 .arg(k)
                                 .arg(FeHex(champ), t->rep[size_t(k)]));
            }
        } else if (type == typeid(TvultarQuanti)) {
            auto* n = static_cast<TvultarQuanti*>(q);
            QByteArray attendu(9, '\0');
            attendu[0] = char(n->TypeRep);
            qToLittleEndian<quint64>(std::bit_cast<quint64>(n->rep), attendu.data() + 1);
            if (fiche.mid(pos, 9) != attendu)
                ecart(i, QStringLiteral("number %1").arg(FeHex(fiche.mid(pos, 9))));
            pos += 9;
        } else if (type == typeid(TvultarQuali)) {
            auto* c = static_cast<TvultarQuali*>(q);
            const bool repondu = c->TypeRep != 0 && c->TypeRep != 255;
            const quint32 nombre = repondu ? (c->NbrRep == 1 ? 1 : qMin<quint32>(c->LeNbRep, c->NbrRep)) : 0;
            const quint8 statut =
                repondu && c->NbrRep == 1 && c->rep[0] != 0 && c->rep[0] != 255 ? c->rep[0] : c->TypeRep;
            const int labels = (c->LibCourt ? c->frepc : c->FReponses).Count();
            const qint64 w = labels >= 256 ? 4 : 1;
            QByteArray attendu(1, char(statut));
            attendu += QByteArray(4, '\0');
            qToLittleEndian<quint32>(nombre, attendu.data() + 1);
            for (quint32 k = 0; k < c->NbrRep; ++k) {
                QByteArray code(int(w), '\0');
                code[0] = char(k < nombre ? c->rep[k] : 0);
                attendu += code;
            }
            attendu += QByteArray(4, '\0');
            if (fiche.mid(pos, attendu.size()) != attendu)
                ecart(i, QStringLiteral("closed %1 instead of %2")
                             .arg(FeHex(fiche.mid(pos, attendu.size())), FeHex(attendu)));
            pos += attendu.size();
        } else {
            TMemoryStream propre;
            q->SaveRecordStream(propre);
            if (fiche.mid(pos, propre.Size()) != propre.Data())
                ecart(i, q->ClassName() + QStringLiteral(" cell ") + FeHex(fiche.mid(pos, propre.Size())) +
                             QStringLiteral(" instead of ") + FeHex(propre.Data()));
            pos += propre.Size();
        }
    }
    if (pos != fiche.size())
        ecarts +=
            "the record ends at " + std::to_string(fiche.size()) + ", its cells at " + std::to_string(pos);
    return ecarts;
}

// What the old layout's text, number and closed cells must hold, taken
// from the answers before the record is made (making it cuts a text).
struct FeAttendu
{
    qint64 position;
    QByteArray octets;      // the cell's bytes that are specified
    QByteArray masque;      // 1 where the byte is specified
    double nombre = 0.0;    // a number cell: its value, read back from the six-byte real
    bool estNombre = false; // (compared within its 40 significant bits)
};

std::vector<FeAttendu> FeAttenduAncien(TvultarParam& p)
{
    std::vector<FeAttendu> cellules;
    for (int i = 0; i < p.NbQuestionsFichier(); ++i) {
        TVultarQuestion* q = p.QuestionFichier(i);
        const std::type_info& type = typeid(*q);
        FeAttendu a{q->PosBuffer() - 1, {}, {}};
        auto fixe = [&](const QByteArray& b) {
            a.octets += b;
            a.masque += QByteArray(b.size(), '\1');
        };
        auto libre = [&](qint64 n) {
            a.octets += QByteArray(int(n), '\0');
            a.masque += QByteArray(int(n), '\0');
        };
        if (type == typeid(TvultarTexte)) {
            auto* t = static_cast<TvultarTexte*>(q);
            const int w = qBound(0, t->Champ, 255);
            for (int k = 0; k < qBound(0, int(t->NbrRep), 10); ++k) {
                const bool statutSeul = k == 0 && (t->TypeRep == 0 || (t->TypeRep == 255 && t->Nc()));
                if (statutSeul) {
                    fixe(QByteArray(1, char(t->TypeRep)));
                    libre(w);
                    continue;
                }
                // A length of 255 would read as not concerned: 254 at most.
                const QByteArray b = FeAnsi(t->rep[size_t(k)].left(w)).left(qMin(w, 254));
                fixe(QByteArray(1, char(b.size())) + b + QByteArray(w - b.size(), '\0'));
            }
        } else if (type == typeid(TvultarQuanti)) {
            auto* n = static_cast<TvultarQuanti*>(q);
            fixe(QByteArray(1, char(n->TypeRep)));
            libre(6);
            a.nombre = n->rep;
            a.estNombre = true;
        } else if (type == typeid(TvultarQuali)) {
            auto* c = static_cast<TvultarQuali*>(q);
            const bool repondu = c->TypeRep != 0 && c->TypeRep != 255;
            if (c->NbrRep == 1) {
                fixe(QByteArray(1, char(repondu ? c->rep[0] : c->TypeRep)));
            } else {
                const int n = repondu ? qMin<int>(c->LeNbRep, c->NbrRep) : 0;
                QByteArray b(1 + c->NbrRep, '\0');
                b[0] = char(repondu ? n : c->TypeRep);
                for (int k = 0; k < n; ++k)
                    b[1 + k] = char(c->rep[size_t(k)]);
                fixe(b);
            }
        } else {
            continue;
        }
        cellules.push_back(a);
    }
    return cellules;
}

// The six-byte real read by its definition: exponent byte, 39-bit
// fraction, sign in the last byte's high bit.
double FeReal48(const char* b)
{
    const quint8 e = quint8(b[0]);
    if (e == 0)
        return 0.0;
    quint64 f = quint64(quint8(b[5]) & 0x7F);
    for (int k = 4; k >= 1; --k)
        f = (f << 8) | quint8(b[k]);
    const double v = std::ldexp(1.0 + double(f) / std::ldexp(1.0, 39), int(e) - 129);
    return (quint8(b[5]) & 0x80) ? -v : v;
}

std::string FeJugeAncien(const std::vector<FeAttendu>& attendus, const QByteArray& fiche)
{
    std::string ecarts;
    for (const FeAttendu& a : attendus) {
        for (qint64 k = 0; k < a.octets.size(); ++k)
            if (a.masque[k] && fiche[a.position + k] != a.octets[k]) {
                ecarts += "cell at " + std::to_string(a.position) + ": " +
                          FeHex(fiche.mid(a.position, a.octets.size())).toStdString() + " instead of " +
                          FeHex(a.octets).toStdString() + "\n";
                break;
            }
        if (a.estNombre) {
            const double lu = FeReal48(fiche.constData() + a.position + 1);
            const double v = a.nombre;
            // Zero, and magnitudes the exponent cannot hold, read back as 0.
            const bool juste = std::isnan(v) ? true
                               : std::fabs(v) < std::ldexp(1.0, -128)
                                   ? lu == 0.0
                                   : std::fabs(lu - v) <= std::ldexp(std::fabs(v), -39);
            if (!juste)
                ecarts += "number at " + std::to_string(a.position) + " reads " + std::to_string(lu) +
                          " for " + std::to_string(v) + "\n";
        }
    }
    return ecarts;
}

} // namespace

TEST(FicheEcrite, RecordsOfDrawnStudiesHoldTheirAnswersByTheirLayout)
{
    const quint64 graine = tirage::Graine(174);
    const int tours = tirage::Tours(120);
    tirage::Annonce(graine, tours);
    int refuses = 0, ecrits = 0;
    for (int tour = 0; tour < tours; ++tour) {
        std::mt19937 alea(tirage::Germe32(graine + quint64(tour)));
        const bool ancien = tour % 3 == 2;
        SCOPED_TRACE(testing::Message() << "round " << tour << (ancien ? " (old layout)" : " (stream layout)")
                                        << ", replay: " << tirage::Rejoue(graine + quint64(tour)));
        TvultarParam p;
        FeConstruit(p, ancien ? quint8(20) : quint8(23), 1 + int(alea() % 60), alea);
        // Several respondents in turn: each record is composed where the
        // previous one was.
        for (int r = 0; r < 6; ++r) {
            FeRepond(p, alea, ancien);
            if (ancien) {
                const std::vector<FeAttendu> attendus = FeAttenduAncien(p);
                p.Recupere();
                const QByteArray fiche = p.Buffer()->Mid(1, p.TailleIndividu);
                const std::string ecarts = FeJugeAncien(attendus, fiche);
                ASSERT_TRUE(ecarts.empty()) << "respondent " << r << "\n" << ecarts;
                ++ecrits;
                continue;
            }
            QByteArray fiche;
            try {
                fiche = p.ComposeFiche();
            } catch (const Exception&) {
                // Only a record outgrowing its slot is refused; so is the
                // same record written to a plain stream.
                TMemoryStream flux;
                EXPECT_THROW(p.SaveRecordToStream(flux), Exception);
                ++refuses;
                continue;
            }
            EXPECT_LE(fiche.size(), p.TailleIndividu);
            const std::string ecarts = FeJugeFlux(p, fiche);
            ASSERT_TRUE(ecarts.empty()) << "respondent " << r << "\n" << ecarts;
            // The road that writes to a stream gives the same bytes.
            // (but for the time the user information is written at).
            TMemoryStream flux;
            EXPECT_EQ(p.SaveRecordToStream(flux), fiche.size());
            QByteArray seconde = flux.Data();
            seconde.replace(4 + 28, 8, fiche.mid(4 + 28, 8));
            EXPECT_EQ(FeHex(seconde), FeHex(fiche));
            ++ecrits;
        }
    }
    // Records were judged, not refused: the space drawn is the records'.
    EXPECT_GT(ecrits, 10 * refuses + 100);
}

TEST(FicheEcrite, ALongRecordThenAShortOneKeepsNothingOfTheFirst)
{
    // A text of 40 and a closed question of 3 answers: first a long text and
    // three codes, then a short text and one code. The second record is the
    // one a questionnaire that never wrote the first composes.
    auto construit = [](TvultarParam& p) {
        p.SetVersion(23);
        auto t = Texte();
        t->NbrRep = 1;
        t->Champ = 40;
        p.AjouteVraiChamps(std::move(t));
        p.AjouteVraiChamps(Quali(3, 6));
        p.CreerBuffer();
    };
    auto repond = [](TvultarParam& p, const QString& texte, std::initializer_list<quint8> codes) {
        p.RAZTotal();
        auto& t = Q<TvultarTexte>(p, 1);
        t.rep[0] = texte;
        t.SetTypeRep(quint8(texte.size()));
        Donne(Q<TvultarQuali>(p, 2), codes);
    };
    TvultarParam p;
    construit(p);
    repond(p, QString(40, QLatin1Char('x')), {1, 2, 3});
    const QByteArray longue = p.ComposeFiche();
    repond(p, QStringLiteral("ab"), {4});
    const QByteArray courte = p.ComposeFiche();

    TvultarParam neuf;
    construit(neuf);
    repond(neuf, QStringLiteral("ab"), {4});
    // Past the user information (whose respondent and times are its own).
    const qint64 cellules = 4 + p.InfoUser().RecordSize();
    EXPECT_EQ(FeHex(courte.mid(cellules)), FeHex(neuf.ComposeFiche().mid(cellules)));
    ASSERT_EQ(courte.size(), longue.size());
    // The text field past "ab", and the codes past the one given, are zeros.
    const qint64 champ = cellules + 1;
    EXPECT_EQ(courte.mid(champ, 6), QByteArray("\x02\0\0\0ab", 6));
    EXPECT_EQ(courte.mid(champ + 6, 38), QByteArray(38, '\0'));
    EXPECT_EQ(courte.mid(champ + 44 + 5, 3), QByteArray("\x04\0\0", 3));
}

TEST(FicheEcrite, TheKeptStreamReadsAndWritesAsAFreshMemoryStream)
{
    // Drawn writes, seeks (before, at and past the end), sizes (shorter and
    // longer) and reads, on one kept stream emptied between runs and on a
    // memory stream made for each run: the same positions, sizes, bytes read
    // and contents, whatever the run before left.
    const quint64 graine = tirage::Graine(1741);
    const int tours = tirage::Tours(3000);
    tirage::Annonce(graine, tours);
    TFluxFiche garde;
    for (int tour = 0; tour < tours; ++tour) {
        std::mt19937 alea(tirage::Germe32(graine + quint64(tour)));
        SCOPED_TRACE(testing::Message()
                     << "round " << tour << ", replay: " << tirage::Rejoue(graine + quint64(tour)));
        TMemoryStream reference;
        garde.Vide(qint64(alea() % 200));
        for (int op = int(alea() % 30); op > 0; --op) {
            const qint64 n = qint64(alea() % 70);
            switch (alea() % 6) {
            case 0:
            case 1: {
                QByteArray b(int(n), '\0');
                for (char& c : b)
                    c = char(1 + alea() % 255);
                ASSERT_EQ(garde.Write(b.constData(), n), reference.Write(b.constData(), n));
                break;
            }
            case 2: {
                const auto origine = TSeekOrigin(alea() % 3);
                const qint64 decalage = qint64(alea() % 160) - 60;
                ASSERT_EQ(garde.Seek(decalage, origine), reference.Seek(decalage, origine));
                break;
            }
            case 3:
                garde.SetSize(qint64(alea() % 180));
                reference.SetSize(garde.Size());
                break;
            case 4: {
                QByteArray a(int(n), '\x55'), b(int(n), '\x55');
                ASSERT_EQ(garde.Read(a.data(), n), reference.Read(b.data(), n));
                ASSERT_EQ(a, b);
                break;
            }
            default:
                garde.SetPosition(qint64(alea() % 150));
                reference.SetPosition(garde.Position());
                break;
            }
            ASSERT_EQ(garde.Position(), reference.Position());
            ASSERT_EQ(garde.Size(), reference.Size());
        }
        ASSERT_EQ(FeHex(garde.Octets()), FeHex(reference.Data()));
    }
}
