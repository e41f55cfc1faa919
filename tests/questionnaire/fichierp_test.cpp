/*
 * Builds small questionnaires in memory, saves them in a temporary folder in the old
 * fixed-position layout (version 21) or the stream layout (22 and 23), and checks the bytes and
 * what reopening gives back. Construire fills a TvultarParam through Remplir, and sauvegarde
 * writes ENQ.P in the folder held by Etude. Tests about damaged or foreign files read those bytes,
 * patch or cut them, and put them back with EcrireFichier before opening. Ouvrir reopens the file
 * while recording the error codes reported, and ComparerQuestions sets the result against the
 * questionnaire still in memory. The saves of a test share one path, so bytes needed later are
 * read before the next save.
 */
#include "questionnaire/tvultarparam.h"

#include "base/streamio.h"
#include "platform/scripteddialogs.h"
#include "platform/tmemorystream.h"
#include "questionnaire/fichierpformat.h"
#include "questionnaire/questionfactory.h"
#include "questionnaire/tconstantesvultar.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tstxbitmap.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tvultarinconnu.h"
#include "questionnaire/tvultarinfouser.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquestion.h"
#include "support/golden.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened gives an empty array, just as an empty file does. Check the size
// before indexing into the result.
QByteArray LireFichier(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs it; a failed open leaves this function alone and the
// calling test goes on. The QFile closes on return, so the bytes are on disk before the file is
// opened again.
void EcrireFichier(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Reads an unsigned number of `width` bytes, at most 4, lowest byte first: D0 07 gives 0xD0 +
// (0x07 << 8) = 2000. Each byte passes through quint8 because a signed char above 0x7F would
// spread its sign over the higher bits. The caller keeps pos + width within the array.
quint32 LE(const QByteArray& b, qint64 pos, int width)
{
    quint32 v = 0;
    for (int i = 0; i < width; ++i)
        v |= quint32(quint8(b[pos + i])) << (8 * i);
    return v;
}

// Codes written in the old layout, and those of the stream layout.
const quint8 kCodesAnciens[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 21, 22};
const quint8 kCodesFlux[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21, 22};

// One question of each class the library holds among `codes`, each with a
// title, labels, paths, scores and, for the first, a picture item.
void Remplir(TvultarParam& p, const quint8* codes, size_t n)
{
    // Counts the questions really created, not the position in `codes`, so titles and paths stay
    // numbered without gaps when a code is skipped.
    int k = 0;
    for (size_t i = 0; i < n; ++i) {
        auto q = CreateQuestion(codes[i]);
        if (!q)
            continue;
        ++k;
        // The old layout test compares this value with the type byte of the record.
        q->TypeQuestion = codes[i];
        q->FTitre.Add(QStringLiteral("Question %1").arg(k));
        q->FTitre.Add(QStringLiteral("deuxième ligne é"));
        if (auto* quali = dynamic_cast<TvultarQuali*>(q.get())) {
            // Two answers but three labels, paths and scores, so the entry past NbrRep has to
            // survive a save as well.
            quali->NbrRep = 2;
            quali->Enrichie = true;
            q->FReponses.Add(QStringLiteral("Oui"));
            q->FReponses.Add(QStringLiteral("Non"));
            q->FReponses.Add(QStringLiteral("NSP"));
            q->ChemineR.resize(3);
            // For k = 1 this stores {3, 'A'} on the second entry, while the first and third stay
            // empty; empty lists must come back empty too.
            q->ChemineR[1].push_back(Tchemine{quint16(k + 2), 'A'});
            // Positive, negative and zero, so that a lost sign or a dropped zero shows up in
            // ComparerQuestions.
            q->FLesScores.Add(1.0);
            q->FLesScores.Add(-2.0);
            q->FLesScores.Add(0.0);
        }
        q->ChemineQ.push_back(Tchemine{quint16(k + 1), ' '});
        // Tests k and not i, so the picture is there even if the first code has no class.
        if (k == 1) {
            auto image = std::make_unique<TStxBitmap>(0);
            image->Chemin = QStringLiteral("C:\\IMAGES\\logo.bmp");
            q->AjouteStx(0, std::move(image));
        }
        // q is empty after this move, so everything that sets up the question comes before it.
        p.AjouteVraiChamps(std::move(q));
    }
}

// The folder is deleted with this object, so it must outlive each save and reopening. Nom() goes
// to SetNom without an extension; Fichier() is the path the questions are then saved under.
struct Etude
{
    QTemporaryDir dir;
    QString Nom() const { return dir.filePath(QStringLiteral("ENQ")); }
    QString Fichier() const { return dir.filePath(QStringLiteral("ENQ.P")); }
};

// Nothing reaches the disk here: the caller may still set a password or constants, then picks the
// layout through the version it gives sauvegarde.
std::unique_ptr<TvultarParam> Construire(const Etude& e, const quint8* codes, size_t n)
{
    auto p = std::make_unique<TvultarParam>();
    p->SetNom(e.Nom());
    Remplir(*p, codes, n);
    auto groupe = std::make_unique<TStxGroupe>(0);
    groupe->Nom = QStringLiteral("G1");
    groupe->Qd = 2;
    groupe->Qf = 3;
    groupe->Melange = true;
    p->Rotation.Add(std::move(groupe));
    return p;
}

struct Ouvert
{
    std::unique_ptr<TvultarParam> p = std::make_unique<TvultarParam>();
    std::vector<qint32> codes;
};

// Opens the study's file and keeps the error codes reported meanwhile. EFichierVultar passes
// through to the caller and the half-opened object is lost, so tests that look at a refused file
// build their own TvultarParam.
std::unique_ptr<Ouvert> Ouvrir(const Etude& e)
{
    auto o = std::make_unique<Ouvert>();
    o->p->SetNom(e.Nom());
    // The handler keeps a plain pointer to the Ouvert, which stays valid when the unique_ptr is
    // returned, since the object itself does not move. It is set before SetEstOuvert because the
    // reading, and so the reporting, happens there.
    Ouvert* brut = o.get();
    o->p->SetOnError([brut](TvultarParam*, qint32 code, const QString&) { brut->codes.push_back(code); });
    o->p->SetEstOuvert(true);
    return o;
}

// Compares questions in file order, then the rotation groups. Counts are asserted before the loops
// that index with them; such a failure ends this function but not the test that called it.
// Password, protection flags and constants are left to the callers.
void ComparerQuestions(TvultarParam& attendu, TvultarParam& lu)
{
    ASSERT_EQ(lu.NbQuestionsFichier(), attendu.NbQuestionsFichier());
    for (int i = 0; i < attendu.NbQuestionsFichier(); ++i) {
        SCOPED_TRACE(i);
        TVultarQuestion* a = attendu.QuestionFichier(i);
        TVultarQuestion* b = lu.QuestionFichier(i);
        EXPECT_EQ(b->ClassName(), a->ClassName());
        EXPECT_EQ(b->FTitre.ToQStringList(), a->FTitre.ToQStringList());
        EXPECT_EQ(b->FReponses.ToQStringList(), a->FReponses.ToQStringList());
        EXPECT_EQ(b->ChemineQ, a->ChemineQ);
        EXPECT_EQ(b->ChemineR, a->ChemineR);
        EXPECT_EQ(b->NumeroUnique, a->NumeroUnique);
        ASSERT_EQ(b->FLesScores.Count(), a->FLesScores.Count());
        // Score counts from 1, while the LiStx items below count from 0.
        for (int j = 0; j < a->FLesScores.Count(); ++j)
            EXPECT_EQ(b->Score(j + 1), a->Score(j + 1));
        ASSERT_EQ(b->LiStx.Count(), a->LiStx.Count());
        for (int j = 0; j < a->LiStx.Count(); ++j)
            EXPECT_EQ(b->LiStx.Items(j)->AsText(), a->LiStx.Items(j)->AsText());
    }
    ASSERT_EQ(lu.Rotation.Count(), attendu.Rotation.Count());
    for (int j = 0; j < attendu.Rotation.Count(); ++j) {
        EXPECT_EQ(lu.Rotation.Items(j)->Nom, attendu.Rotation.Items(j)->Nom);
        EXPECT_EQ(lu.Rotation.Items(j)->Qd, attendu.Rotation.Items(j)->Qd);
        EXPECT_EQ(lu.Rotation.Items(j)->Qf, attendu.Rotation.Items(j)->Qf);
    }
}

} // namespace

TEST(FichierP, OldLayoutBytesFollowTheTables)
{
    Etude e;
    auto p = Construire(e, kCodesAnciens, std::size(kCodesAnciens));
    p->MotPasse = QStringLiteral("ABC");
    p->PasseT = true;
    p->PasseU = true;
    p->sauvegarde(21);
    EXPECT_EQ(p->Version(), 21);
    const QByteArray f = LireFichier(e.Fichier());
    // The reads below index into the first record at 16267, so a shorter file must stop the test
    // here.
    ASSERT_GT(f.size(), 16267);
    // The header text is 20 + 19 + 11 = 50 bytes: two lines of title up to 0x1A, then the
    // password, a slash and one letter for each protection set, here T and U. The password stands
    // in clear in this layout.
    EXPECT_TRUE(BytesEqual(QByteArray("VULTAR Version 4.0\n\rModule Param\xE8trage\x1A"
                                      "PXLABC/TU\r\n"),
                           f.left(50)));
    // Zeros fill the gap up to the block at 255: 50 + 205 = 255.
    EXPECT_EQ(f.mid(50, 205), QByteArray(205, '\0'));
    EXPECT_EQ(LE(f, 255, 2), 2000u);
    const int n = p->NbQuestionsFichier();
    EXPECT_EQ(LE(f, 257, 4), quint32(n + 1)); // numbering gave 1 .. n
    EXPECT_EQ(LE(f, 265, 2), quint32(n));
    // Directory from 275: records one after the other from 16267.
    qint64 attendu = 0;
    // An entry takes 8 bytes: a 3-byte start counted from 16267, a 2-byte length and 3 zero bytes.
    // Adding up the lengths gives the start expected next, so lengths of 300 and 200 mean starts
    // 0, 300 and 500; a gap or an overlap fails.
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const qint64 e8 = 275 + 8 * i;
        EXPECT_EQ(LE(f, e8, 3), quint32(attendu));
        const quint32 longueur = LE(f, e8 + 3, 2);
        EXPECT_EQ(LE(f, e8 + 5, 3), 0u);
        const qint64 pos = 16267 + attendu;
        EXPECT_EQ(quint8(f[pos]), 21);                                      // record version
        EXPECT_EQ(quint8(f[pos + 6]), p->QuestionFichier(i)->TypeQuestion); // type code
        attendu += longueur;
    }
    // Nothing follows the last record.
    EXPECT_EQ(f.size(), 16267 + attendu);
    // The syntax goes beside it.
    EXPECT_TRUE(QFile::exists(e.dir.filePath(QStringLiteral("ENQ.STX"))));
}

TEST(FichierP, OldLayoutReopensWithTheSameQuestions)
{
    Etude e;
    auto p = Construire(e, kCodesAnciens, std::size(kCodesAnciens));
    p->MotPasse = QStringLiteral("ABC");
    p->PasseT = true;
    p->PasseU = true;
    p->sauvegarde(21);

    auto o = Ouvrir(e);
    ASSERT_TRUE(o->p->EstOuvert());
    ASSERT_FALSE(o->codes.empty());
    EXPECT_EQ(o->codes.front(), 1); // not a stream file: the old layout follows
    EXPECT_EQ(o->p->Version(), 21);
    EXPECT_EQ(o->p->MotPasse, QStringLiteral("ABC"));
    EXPECT_TRUE(o->p->PasseT && o->p->PasseU);
    EXPECT_FALSE(o->p->PasseS || o->p->PasseP);
    // The syntax file is read when asked for.
    o->p->SetFichierStx(true);
    // The comparison covers the LiStx items and the groups, so it has to wait until the syntax
    // file has been switched on.
    ComparerQuestions(*p, *o->p);
}

TEST(FichierP, StreamLayoutHeaderAndRoundTrip)
{
    Etude e;
    auto p = Construire(e, kCodesFlux, std::size(kCodesFlux));
    p->MotPasse = QStringLiteral("ABC");
    p->PasseS = true;
    p->GetConstantes().Add(QStringLiteral("PAYS=France"));
    p->sauvegarde(23);
    const QByteArray f = LireFichier(e.Fichier());
    // 0x17 is version 23, in the byte right after the four letters.
    EXPECT_TRUE(BytesEqual(QByteArray("VULP\x17"), f.left(5)));
    TMemoryStream s(f);
    s.SetPosition(5);
    // Length of the header block. Its 4 bytes sit at 5 to 8, so the block itself runs from 9 to 9
    // + n. The reads below must keep the order of the file, as each one moves the position.
    const qint32 n = StreamReadInt32(s);
    EXPECT_EQ(StreamReadInt32(s), p->NbQuestionsFichier());
    QString chiffre;
    StreamReadUnicodeStr(s, chiffre);
    EXPECT_FALSE(chiffre.isEmpty());
    // Unlike the old layout, the password is not stored as typed; reopening must still give ABC
    // back.
    EXPECT_NE(chiffre, QStringLiteral("ABC"));
    EXPECT_FALSE(StreamReadBool(s)); // T
    EXPECT_TRUE(StreamReadBool(s));  // S
    EXPECT_FALSE(StreamReadBool(s)); // P
    EXPECT_FALSE(StreamReadBool(s)); // U
    EXPECT_EQ(s.Position(), 9 + n);
    // The body length takes 4 bytes at 9 + n, so the body starts at 13 + n and must reach the end
    // of the file exactly.
    EXPECT_EQ(StreamReadInt32(s), f.size() - 13 - n); // body length

    auto o = Ouvrir(e);
    ASSERT_TRUE(o->p->EstOuvert());
    EXPECT_TRUE(o->codes.empty());
    EXPECT_EQ(o->p->Version(), 23);
    EXPECT_EQ(o->p->MotPasse, QStringLiteral("ABC"));
    EXPECT_TRUE(o->p->PasseS);
    EXPECT_EQ(o->p->GetConstantes().ToQStringList(), QStringList{QStringLiteral("PAYS=France")});
    // Groups come back too, before the items of later questions.
    ComparerQuestions(*p, *o->p);

    // Once read, saving and reading again changes nothing. (The first file
    // may differ in the cell widths the questions cache once laid out.)
    o->p->sauvegarde(23);
    // Read now, because o2 saves over the same file below.
    const QByteArray relu = LireFichier(e.Fichier());
    auto o2 = Ouvrir(e);
    o2->p->sauvegarde(23);
    EXPECT_TRUE(BytesEqual(relu, LireFichier(e.Fichier())));
}

TEST(FichierP, Version22HasNoUserInformationPart)
{
    Etude e;
    auto p = Construire(e, kCodesFlux, std::size(kCodesFlux));
    p->sauvegarde(22);
    const QByteArray v22 = LireFichier(e.Fichier());
    p->sauvegarde(23);
    const QByteArray v23 = LireFichier(e.Fichier());
    EXPECT_EQ(quint8(v22[4]), 22);
    EXPECT_LT(v22.size(), v23.size());
    // The version 23 save has replaced the file, so the version 22 bytes are put back before
    // opening.
    EcrireFichier(e.Fichier(), v22);
    auto o = Ouvrir(e);
    EXPECT_TRUE(o->codes.empty());
    ASSERT_TRUE(o->p->EstOuvert());
    EXPECT_FALSE(o->p->IsTagsExists());
    ComparerQuestions(*p, *o->p);
}

TEST(FichierP, StreamFileWithoutUserInformationHasNoStatuses)
{
    Etude e;
    auto p = Construire(e, kCodesFlux, std::size(kCodesFlux));
    p->GetConstantes().Add(QStringLiteral("PAYS=France"));
    p->SetStockeCSTInP(true);
    p->sauvegarde(22);
    const QByteArray v22 = LireFichier(e.Fichier());
    // The same body under version 23: it ends right after the constants.
    QByteArray v23 = v22;
    // Byte 4 is the version, after "VULP"; the body keeps its version 22 content and its length
    // stays right.
    v23[4] = char(23);

    struct Cas
    {
        const char* nom;
        QByteArray bytes;
        quint8 version;
    };
    for (const Cas& c : {Cas{"version 22", v22, 22}, Cas{"version 23 ending after the constants", v23, 23}}) {
        SCOPED_TRACE(c.nom);
        EcrireFichier(e.Fichier(), c.bytes);
        auto o = Ouvrir(e);
        ASSERT_TRUE(o->p->EstOuvert());
        EXPECT_TRUE(o->codes.empty());
        EXPECT_EQ(o->p->Version(), c.version);
        EXPECT_EQ(o->p->GetConstantes().ToQStringList(), QStringList{QStringLiteral("PAYS=France")});
        EXPECT_EQ(o->p->InfoUser().Statut().Count(), 0);
        EXPECT_EQ(o->p->InfoUser().RecordSize(), 44);
        if (c.version == 23) {
            qint64 cellules = 0;
            for (int i = 0; i < o->p->NbQuestionsFichier(); ++i)
                cellules += o->p->QuestionFichier(i)->GetTailleQuestion();
            // Without statuses the record is the sum of the question sizes plus a fixed 48.
            EXPECT_EQ(o->p->TailleIndividu, cellules + 48);
        }
    }

    // Adding a question to the version-22 file writes version 23 with the
    // empty status list it was read with.
    EcrireFichier(e.Fichier(), v22);
    // The reopened questionnaire is a temporary that ends with this statement; the result is
    // checked from the file alone. p still holds the original questions, hence the + 1 below.
    Ouvrir(e)->p->AjouteEtSauve(New<TvultarQuali>());
    EXPECT_EQ(quint8(LireFichier(e.Fichier())[4]), 23);
    auto o = Ouvrir(e);
    EXPECT_EQ(o->p->NbQuestionsFichier(), p->NbQuestionsFichier() + 1);
    EXPECT_EQ(o->p->InfoUser().Statut().Count(), 0);
    EXPECT_EQ(o->p->InfoUser().RecordSize(), 44);

    // A version-23 file with its definition keeps the statuses it holds.
    p->sauvegarde(23);
    // A full version 23 save gives four statuses, which shows that the zeros above come from the
    // file and not from a default of the reader.
    EXPECT_EQ(Ouvrir(e)->p->InfoUser().Statut().Count(), 4);
}

TEST(FichierP, OldLayoutLastRecordIsReadUpToTheEndOfTheFile)
{
    Etude e;
    auto p = Construire(e, kCodesAnciens, std::size(kCodesAnciens));
    p->sauvegarde(21);
    const QByteArray entier = LireFichier(e.Fichier());
    const int n = p->NbQuestionsFichier();
    // Directory entry of the last question: with n = 11 it is at 275 + 80 = 355, its start in 355
    // to 357 and its length in 358 and 359.
    const qint64 derniere = 275 + 8 * qint64(n - 1);
    const qint64 debutDerniere = 16267 + LE(entier, derniere, 3);
    const quint32 longueurDerniere = LE(entier, derniere + 3, 2);
    // The last record must end with the file, or the cuts below would not fall inside it. The next
    // check leaves room for the 20-byte cut.
    ASSERT_EQ(entier.size(), debutDerniere + longueurDerniere);
    ASSERT_GT(longueurDerniere, 20u);

    // The directory counts one byte more than was appended.
    QByteArray plusUn = entier;
    // Both bytes are rewritten so that a carry is kept: 255 becomes 256, stored as 00 01.
    plusUn[derniere + 3] = char((longueurDerniere + 1) & 0xFF);
    plusUn[derniere + 4] = char((longueurDerniere + 1) >> 8);
    struct Cas
    {
        const char* nom;
        QByteArray bytes;
    };
    const Cas lisibles[] = {
        {"cut 1 byte inside the last record", entier.left(entier.size() - 1)},
        {"cut 20 bytes inside the last record", entier.left(entier.size() - 20)},
        {"directory length one byte longer", plusUn},
    };
    for (const Cas& c : lisibles) {
        SCOPED_TRACE(c.nom);
        EcrireFichier(e.Fichier(), c.bytes);
        auto o = Ouvrir(e);
        ASSERT_TRUE(o->p->EstOuvert());
        ASSERT_EQ(o->p->NbQuestionsFichier(), n);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            TVultarQuestion* a = p->QuestionFichier(i);
            TVultarQuestion* b = o->p->QuestionFichier(i);
            EXPECT_EQ(b->ClassName(), a->ClassName());
            EXPECT_EQ(b->FTitre.ToQStringList(), a->FTitre.ToQStringList());
            // The paths of the last question are not compared, since the cut may have taken them;
            // its class and title must still be whole.
            if (i + 1 < n) {
                EXPECT_EQ(b->ChemineQ, a->ChemineQ);
            }
        }
    }

    // A cut inside an earlier record, or right where the last one starts,
    // still refuses the file.
    const qint64 debutAvantDerniere = 16267 + LE(entier, derniere - 8, 3);
    const Cas refuses[] = {
        {"cut at the start of the last record", entier.left(debutDerniere)},
        {"cut inside the record before the last", entier.left(debutAvantDerniere + 10)},
    };
    for (const Cas& c : refuses) {
        SCOPED_TRACE(c.nom);
        EcrireFichier(e.Fichier(), c.bytes);
        TvultarParam lu;
        lu.SetNom(e.Nom());
        EXPECT_THROW(lu.SetEstOuvert(true), EFichierVultar);
        // A refused file must leave no questions behind, not even those read before the failure.
        EXPECT_EQ(lu.NbQuestionsFichier(), 0);
    }
}

TEST(FichierP, OldLayoutCutLastRecordReadsZerosNotTheRecordBefore)
{
    // A numeric question after a closed one, whose record is longer.
    Etude e;
    // The order matters: the longer record has to come just before the last, shorter one, so that
    // leftovers in a reused buffer would show.
    const quint8 codes[] = {2, 1, 2};
    auto p = Construire(e, codes, std::size(codes));
    p->sauvegarde(21);
    const QByteArray entier = LireFichier(e.Fichier());
    const int n = p->NbQuestionsFichier();
    const qint64 derniere = 275 + 8 * qint64(n - 1);
    const qint32 longueurDerniere = qint32(LE(entier, derniere + 3, 2));
    // derniere - 5 is the length field of the entry before: 8 bytes back, then 3 past its start
    // field.
    ASSERT_GT(qint32(LE(entier, derniere - 5, 2)), longueurDerniere);

    // The bytes a cut takes read as zero, never as what the record before
    // left in the reading buffer: the last question reads as it does from a
    // file that holds those zeros.
    auto derniereRelue = [&](const QByteArray& bytes) {
        // Opens the given bytes and writes the last question out again in the old layout, so that
        // two readings can be compared as plain bytes.
        EcrireFichier(e.Fichier(), bytes);
        auto o = Ouvrir(e);
        TGrosArray tampon;
        const qint32 longueur = o->p->QuestionFichier(n - 1)->LaSauvegarde(21, tampon);
        return tampon.Mid(1, longueur);
    };
    // One cut takes just the tail, the other leaves 8 bytes of the record, enough to keep its type
    // code at offset 6.
    for (const qint32 coupe : {10, longueurDerniere - 8}) {
        SCOPED_TRACE(coupe);
        QByteArray zeros = entier;
        // Same size as the whole file, so the directory still fits and the zeros are really read
        // from disk.
        zeros.replace(entier.size() - coupe, coupe, QByteArray(coupe, '\0'));
        EXPECT_EQ(derniereRelue(entier.left(entier.size() - coupe)), derniereRelue(zeros));
    }
}

// Raises the version byte to 24 and leaves the body as version 23 wrote it. With no handler the
// opening throws; with one, the handler gets the file's version and the current one, and opening
// goes on because it sets ok to true.
TEST(FichierP, NewerVersionNeedsTheHostsConsent)
{
    Etude e;
    auto p = Construire(e, kCodesFlux, std::size(kCodesFlux));
    p->sauvegarde(23);
    QByteArray f = LireFichier(e.Fichier());
    f[4] = char(24);
    EcrireFichier(e.Fichier(), f);
    {
        TvultarParam refus;
        refus.SetNom(e.Nom());
        EXPECT_THROW(refus.SetEstOuvert(true), EFichierVultar);
        EXPECT_FALSE(refus.EstOuvert());
    }
    TvultarParam accord;
    accord.SetNom(e.Nom());
    qint32 lu = 0, actuel = 0;
    accord.SetOnVersionInformation([&](TvultarParam*, qint32 v, qint32 a, bool& ok) {
        lu = v;
        actuel = a;
        ok = true;
    });
    accord.SetEstOuvert(true);
    EXPECT_EQ(lu, 24);
    EXPECT_EQ(actuel, 23);
    ASSERT_TRUE(accord.EstOuvert());
    EXPECT_EQ(accord.NbQuestionsFichier(), p->NbQuestionsFichier());
}

TEST(FichierP, UnknownQuestionTypeSurvivesByteForByte)
{
    Etude e;
    TvultarParam p;
    p.SetNom(e.Nom());
    // The low byte alone counts as the type: 0x163 must come back as TypeQuestion 0x63 after a
    // save.
    auto inconnu = CreateQuestionFromStreamCode(0x163); // low byte 0x63: no class
    ASSERT_EQ(inconnu->ClassName(), QStringLiteral("TVultarInconnu"));
    // A definition from a newer program: the type code, then its own block.
    TMemoryStream def(Hex("63000000 0a000000 01020304050607080910"));
    // Skips the 4-byte type code, already used to create the question. LoadFromStream starts at
    // the block length, 0a000000 = 10, followed by the 10 bytes it announces. Saving must put the
    // code back in front.
    def.SetPosition(4);
    inconnu->LoadFromStream(def);
    p.AjouteVraiChamps(std::move(inconnu));
    p.sauvegarde(23);
    const QByteArray f = LireFichier(e.Fichier());
    EXPECT_TRUE(f.contains(Hex("63000000 0a000000 01020304050607080910")));

    auto o = Ouvrir(e);
    ASSERT_EQ(o->p->NbQuestionsFichier(), 1);
    EXPECT_EQ(o->p->QuestionFichier(0)->TypeQuestion, 0x63);
    o->p->sauvegarde(23);
    EXPECT_TRUE(BytesEqual(f, LireFichier(e.Fichier())));
}

TEST(FichierP, DamagedFilesGiveClearErrors)
{
    Etude e;
    auto p = Construire(e, kCodesAnciens, std::size(kCodesAnciens));
    p->sauvegarde(21);
    // Taken before the next line saves version 23 over the same path.
    const QByteArray ancien = LireFichier(e.Fichier());
    p->sauvegarde(23);
    const QByteArray flux = LireFichier(e.Fichier());

    struct Cas
    {
        const char* nom;
        QByteArray bytes;
    };
    QByteArray longueurFausse = ancien;
    // Sets the length of the first directory entry to 0xFFFF = 65535, which reaches past the end
    // of the file.
    longueurFausse[275 + 3] = char(0xFF);
    longueurFausse[275 + 4] = char(0xFF);
    QByteArray typeFaux = ancien;
    // Offset 6 of the first record is its type code. The old layout refuses a code it does not
    // know, whereas the stream layout keeps such a question as TVultarInconnu.
    typeFaux[16267 + 6] = char(99);
    // The cut at 200 falls before the block at 255; the cut at 300 leaves 25 bytes of directory,
    // three entries and one byte.
    const Cas anciens[] = {
        {"truncated header", ancien.left(200)},
        {"directory beyond the file", ancien.left(300)},
        {"record length beyond the file", longueurFausse},
        {"unknown old type code", typeFaux},
    };
    for (const Cas& c : anciens) {
        SCOPED_TRACE(c.nom);
        EcrireFichier(e.Fichier(), c.bytes);
        TvultarParam lu;
        lu.SetNom(e.Nom());
        EXPECT_THROW(lu.SetEstOuvert(true), EFichierVultar);
    }

    // A damaged stream body is reported (code 2) with the questions read so far.
    QByteArray corpsCoupe = flux.left(flux.size() - 40);
    EcrireFichier(e.Fichier(), corpsCoupe);
    auto o = Ouvrir(e);
    EXPECT_TRUE(o->p->EstOuvert());
    // Exactly one report and no exception: unlike the damaged old files, this one stays open.
    EXPECT_EQ(o->codes, std::vector<qint32>{2});
}
