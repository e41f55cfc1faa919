#include "support/golden.h"

#include "platform/ansicodec.h"
#include "platform/tmemorystream.h"
#include "questionnaire/cellulestexte.h"
#include "questionnaire/lecteurfiche.h"
#include "questionnaire/tgrosarray.h"
#include "support/tirage.h"

#include <random>
#include <vector>

TEST(CellulesTexte, OldLayoutCutsTheAnswerAndLeavesANotConcernedSlotAlone)
{
    TGrosArray buf;
    buf.Fill(0xAA);
    TSlotsTexte rep;
    rep[0] = QStringLiteral("abcdefghijkl"); // 12 characters in a field of 10
    quint8 statut = 1;
    qint64 pos = 1;
    MetCelluleTexte(pos, buf, statut, false, rep, 1, 10);
    EXPECT_EQ(pos, 12);
    EXPECT_EQ(statut, 10);
    EXPECT_TRUE(BytesEqual(Hex("0a 6162636465666768696a"), buf.Mid(1, 11)));

    statut = 255;
    pos = 20;
    MetCelluleTexte(pos, buf, statut, true, rep, 1, 10);
    EXPECT_EQ(pos, 31);
    EXPECT_TRUE(BytesEqual(Hex("ff aaaaaaaaaaaaaaaaaaaa"), buf.Mid(20, 11)));
}

TEST(CellulesTexte, FullWidthTextStaysAnAnswer)
{
    TGrosArray buf;
    TSlotsTexte rep;
    rep[0] = QString(255, u'x');
    // Setting a 255-character text leaves the status at its length, 255,
    // without marking the question not concerned.
    quint8 statut = 255;
    qint64 pos = 1;
    MetCelluleTexte(pos, buf, statut, false, rep, 1, 255);
    EXPECT_EQ(statut, 254);
    TSlotsTexte lu;
    quint8 statutLu = 0;
    pos = 1;
    RecupCelluleTexte(pos, buf, 21, statutLu, lu, 1, 255);
    EXPECT_EQ(statutLu, 254);
    EXPECT_EQ(lu[0], QString(254, u'x'));
}

TEST(CellulesTexte, OldLayoutSlotsAndOemTexts)
{
    TGrosArray buf;
    TSlotsTexte rep;
    rep[0] = QStringLiteral("un");
    rep[1] = QStringLiteral("deux");
    rep[2] = QString();
    quint8 statut = 1;
    qint64 pos = 1;
    MetCelluleTexte(pos, buf, statut, false, rep, 3, 5);
    EXPECT_EQ(pos, 19);
    TSlotsTexte lu;
    quint8 s = 0;
    pos = 1;
    RecupCelluleTexte(pos, buf, 21, s, lu, 3, 5);
    EXPECT_EQ(pos, 19);
    EXPECT_EQ(s, 2);
    EXPECT_EQ(lu[0], QStringLiteral("un"));
    EXPECT_EQ(lu[1], QStringLiteral("deux"));
    EXPECT_EQ(lu[2], QString());

    // Records below version 19 hold OEM texts.
    const QByteArray oem = ToOem(QStringLiteral("été"));
    buf.SetByte(1, quint8(oem.size()));
    buf.Write(2, oem.constData(), oem.size());
    pos = 1;
    RecupCelluleTexte(pos, buf, 18, s, lu, 1, 5);
    EXPECT_EQ(lu[0], QStringLiteral("été"));
    // A not-concerned slot of a field narrower than 255 reads empty.
    buf.SetByte(1, 255);
    pos = 1;
    RecupCelluleTexte(pos, buf, 21, s, lu, 1, 5);
    EXPECT_EQ(s, 255);
    EXPECT_EQ(lu[0], QString());
}

TEST(CellulesTexte, NewLayoutFixedFields)
{
    TSlotsTexte rep;
    rep[0] = QStringLiteral("abc");
    TMemoryStream s;
    SaveCelluleTexte(s, 3, rep, 1, 5);
    EXPECT_TRUE(BytesEqual(Hex("03 03000000 616263 0000"), s.Data()));
    s.SetPosition(0);
    TSlotsTexte lu;
    quint8 statut = 0;
    LoadCelluleTexte(s, statut, lu, 1, 5);
    EXPECT_EQ(statut, 3);
    EXPECT_EQ(lu[0], QStringLiteral("abc"));
    EXPECT_EQ(s.Position(), s.Size());
}

// The slot texts are allocated by their first write: drawn texts in up to
// ten slots go through both cell layouts (and the in-memory reader) into
// slots never written and into slots that hold longer texts, and through a
// copy; all ten slots must read back the same either way.
TEST(CellulesTexte, DrawnSlotsReadBackTheSameIntoFreshAndUsedSlots)
{
    const quint64 graine = tirage::Graine(20261213);
    const int essais = tirage::Tours(200);
    tirage::Annonce(graine, essais);
    std::mt19937 alea(tirage::Germe32(graine));
    auto tire = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); };
    auto texte = [&](int n) {
        QString t;
        for (int k = 0; k < n; ++k)
            t += QChar(u"abcdeéèxyz"[tire(0, 9)]);
        return t;
    };
    auto tous = [](const TSlotsTexte& s) { return QStringList(s.begin(), s.end()); };
    for (int essai = 0; essai < essais; ++essai) {
        SCOPED_TRACE(::testing::Message() << "round " << essai << ", replay: " << tirage::Rejoue(graine, essais));
        const bool flux = essai % 2 != 0;
        const int nbrRep = essai % 4 == 0 ? 10 : tire(1, 10);
        const int champ = tire(1, 60);
        TSlotsTexte source;
        quint8 statut = 0;
        if (essai % 9 != 0) {
            for (int i = 0; i < nbrRep; ++i)
                if (tire(0, 3) != 0)
                    source[size_t(i)] = texte(tire(1, champ));
            statut = quint8(qMax(1, int(source[0].size())));
        }
        TSlotsTexte vierge;
        TSlotsTexte usage;
        for (size_t i = 0; i < TSlotsTexte::size(); ++i)
            usage[i] = texte(champ);
        std::vector<QStringList> lus;
        for (TSlotsTexte* lu : {&vierge, &usage}) {
            quint8 statutLu = 0;
            quint8 statutEcrit = statut;
            if (flux) {
                TMemoryStream s;
                SaveCelluleTexte(s, statut, source, nbrRep, champ);
                s.SetPosition(0);
                LoadCelluleTexte(s, statutLu, *lu, nbrRep, champ);
                EXPECT_EQ(s.Position(), s.Size());
                TSlotsTexte memoire;
                memoire[0] = QStringLiteral("avant");
                quint8 statutMemoire = 0;
                LecteurFiche lecteur{s.Memory(), s.Size(), 0};
                LoadCelluleTexte(lecteur, statutMemoire, memoire, nbrRep, champ);
                EXPECT_EQ(statutMemoire, statutLu);
                EXPECT_EQ(tous(memoire).mid(0, nbrRep), tous(*lu).mid(0, nbrRep));
            } else {
                TGrosArray buf;
                qint64 pos = 1;
                MetCelluleTexte(pos, buf, statutEcrit, false, source, nbrRep, champ);
                const qint64 fin = pos;
                pos = 1;
                RecupCelluleTexte(pos, buf, 21, statutLu, *lu, nbrRep, champ);
                EXPECT_EQ(pos, fin);
            }
            EXPECT_EQ(statutLu, statutEcrit);
            for (int i = 0; i < (flux ? 1 : nbrRep); ++i)
                EXPECT_EQ((*lu)[size_t(i)], source[size_t(i)].left(champ));
            TSlotsTexte copie;
            copie = usage;
            copie = *lu;
            EXPECT_EQ(tous(copie), tous(*lu));
            // A copy of slots never written empties the ten slots.
            copie = TSlotsTexte();
            EXPECT_EQ(tous(copie), QStringList(TSlotsTexte::size(), QString()));
            lus.push_back(tous(*lu));
        }
        // Slots past those the cell holds keep what they held before; the
        // ones it holds read the same whatever they held.
        for (int i = 0; i < (flux ? 1 : nbrRep); ++i)
            EXPECT_EQ(lus[0][i], lus[1][i]);
    }
}
