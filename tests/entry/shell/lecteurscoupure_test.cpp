// Every reader of the program, and the backup of the command line, on the
// states a power cut leaves in the middle of a store: a rewrite or an append
// in flight, torn or whole, or no store at all. Each must show every
// respondent reported stored, whole and as stored, and the store in flight
// as the next opening for entry makes it (put back when torn, kept when
// whole); none may write anything. The backup is judged on its bytes,
// decoded record by record.
#include "etudelecteurs.h"

#include "entry/options/exportetexte.h"
#include "entry/options/lectureseparee.h"
#include "entry/options/recherchelookup.h"
#include "entry/shell/decisiondemarrage.h"
#include "entry/shell/lecturecorrection.h"
#include "platform/ansicodec.h"
#include "platform/messagebox.h"
#include "platform/scripteddialogs.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tjournalfiches.h"
#include "respondents/tvultarsaisie.h"
#include "support/golden.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

namespace {

using etudelecteurs::Etude;
using etudelecteurs::Vue;

// An unreadable or absent file gives an empty array, the same as an empty file, so callers compare
// sizes or full contents to tell a failed read.
QByteArray LitTout(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file, so a shorter content leaves no old tail. It returns void because the
// ASSERT macros need it; a failure there leaves only this helper, and the calling test goes on.
void EcritTout(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(octets), octets.size());
}

// Where a write stopped so that the record is neither `ancien` nor `neuf`:
// halfway between the first and the last byte they differ in.
qsizetype Dechirure(const QByteArray& ancien, const QByteArray& neuf)
{
    // Both arrays must have the same length, and differ in at least two bytes. With "aaaa" and
    // "abca" the first difference is at 1 and the last at 2, so the result is (1 + 2) / 2 + 1 = 2:
    // two new bytes then two old ones give "abaa", which is neither record. With a single
    // differing byte the prefix would already hold it and the record would be whole.
    qsizetype premier = 0, dernier = neuf.size() - 1;
    while (premier < neuf.size() && ancien[premier] == neuf[premier])
        ++premier;
    while (dernier > premier && ancien[dernier] == neuf[dernier])
        --dernier;
    return (premier + dernier) / 2 + 1;
}

// The order matters: the test takes every value from AjoutDechire on as an append, and those
// before it as a rewrite or no store.
enum class Coupure {
    Aucune,
    ReecritureDechiree,
    ReecritureEntiere,
    AjoutDechire,
    AjoutSansTaille,
    AjoutEntier
};

struct Cas
{
    const char* nom;
    Coupure coupure;
};

} // namespace

// For each file version and each kind of cut, the test stores six respondents, prepares a seventh
// or a new third in the journal, writes the data file as the cut leaves it, then passes it to each
// reader in turn. The readers come first and must leave the bytes alone; the opening for entry
// comes last because it is the step allowed to change the file.
TEST(LecteursApresCoupure, EveryReaderShowsEveryAcknowledgedRespondentAsStored)
{
    const Cas cas[] = {
        {"no store in flight", Coupure::Aucune},
        {"a rewrite torn", Coupure::ReecritureDechiree},
        {"a rewrite written whole, not yet synced", Coupure::ReecritureEntiere},
        {"an append torn", Coupure::AjoutDechire},
        {"an append whose size was lost", Coupure::AjoutSansTaille},
        {"an append written whole, not yet synced", Coupure::AjoutEntier},
    };
    for (const quint8 version : {quint8(21), quint8(23)}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(
                QStringLiteral("version %1, %2").arg(version).arg(QLatin1String(c.nom)).toStdString());
            QTemporaryDir dossier;
            Etude e(dossier.path(), version);
            const int nombre = 6, k = 3;
            // Index 0 holds the count and index n holds respondent n as "name/age", so attendus[3]
            // starts as "nom3/23". Loops over respondents therefore run from 1 to size() - 1.
            QStringList attendus{QString::number(nombre)};
            e.saisie.SetReadOnly(false);
            e.saisie.SetOuvert(true);
            ASSERT_TRUE(e.saisie.Ouvert());
            for (int n = 1; n <= nombre; ++n) {
                e.Repond(QStringLiteral("nom%1").arg(n), 20 + n);
                e.saisie.Enregistrer(-1);
                attendus << QStringLiteral("nom%1/%2").arg(n).arg(20 + n);
            }
            e.saisie.SetOuvert(false);
            // Read once the file is closed, this is the state before the store in flight, and the
            // base from which each cut is built.
            const QByteArray stockes = LitTout(e.Fichier());
            const qint64 t = e.param.TailleIndividu;
            // Records have a fixed size and follow the header, numbered from 1: respondent 3
            // starts two records after it.
            const qint64 position = TvultarSaisie::TailleEntete + (k - 1) * t;

            // The record of the store in flight, made in a scratch file.
            QByteArray fiche;
            const bool ajout = c.coupure >= Coupure::AjoutDechire;
            {
                // The draft shares the questionnaire of the study, so the answers given through it
                // are encoded with the same layout and size. Its own extension keeps the real data
                // file out of this store.
                TvultarSaisie brouillon;
                brouillon.SetParam(&e.param);
                brouillon.SetExtension(QStringLiteral("BRO"));
                brouillon.SetReadOnly(false);
                brouillon.SetOuvert(true);
                e.Repond(ajout ? QStringLiteral("ajout") : QStringLiteral("corrige"), 77);
                brouillon.Enregistrer(-1);
                brouillon.SetOuvert(false);
                fiche = LitTout(e.chemin + QStringLiteral(".BRO")).mid(TvultarSaisie::TailleEntete, t);
            }
            ASSERT_EQ(fiche.size(), t);
            // coupe is what the cut leaves on disk; ouvert is what the next opening for entry must
            // turn it into. They differ when the store is torn, and are equal when it is whole or
            // never reached the data file.
            QByteArray coupe = stockes, ouvert = stockes;
            if (c.coupure != Coupure::Aucune) {
                const int fd = ::open(QFile::encodeName(e.Fichier()).constData(), O_RDWR);
                ASSERT_GE(fd, 0);
                // The journal is taken up first, then given the place, number and bytes of the
                // record and the file's size before the store. An append is prepared at the end of
                // the file as respondent 7, a rewrite at the place of respondent 3. Nothing is
                // called after Prepare, so the store stays in flight.
                TJournalFiches j(e.Fichier(), fd);
                int erreur = 0;
                ASSERT_TRUE(j.Reprend(t, true, erreur)) << erreur;
                ASSERT_TRUE(j.Prepare(ajout ? stockes.size() : position, ajout ? nombre + 1 : k, fiche,
                                      stockes.size(), erreur))
                    << erreur;
                ::close(fd);
            }
            switch (c.coupure) {
            case Coupure::Aucune:
            // The journal holds the append but the data file kept its old length, so both contents
            // stay as stored and six respondents are expected.
            case Coupure::AjoutSansTaille:
                break;
            case Coupure::ReecritureDechiree:
                // The start of the new record is followed by the rest of the old one. ouvert and
                // attendus are left alone: the old respondent 3 must come back.
                coupe.replace(position, Dechirure(stockes.mid(position, t), fiche),
                              fiche.left(Dechirure(stockes.mid(position, t), fiche)));
                break;
            case Coupure::ReecritureEntiere:
                // All the new bytes are in place, so the store is kept and respondent 3 is
                // expected with the corrected answers.
                coupe.replace(position, t, fiche);
                ouvert = coupe;
                attendus[k] = QStringLiteral("corrige/77");
                break;
            case Coupure::AjoutDechire: {
                // The file has its full new length but the end of the record is still zeros.
                // Comparing with a record of zeros puts the cut between bytes that are not zero,
                // so what is left out really is missing. Six respondents are still expected.
                const qsizetype d = Dechirure(QByteArray(int(t), '\0'), fiche);
                coupe += fiche.left(d) + QByteArray(int(t - d), '\0');
                break;
            }
            case Coupure::AjoutEntier:
                coupe += fiche;
                ouvert = coupe;
                attendus[0] = QString::number(nombre + 1);
                attendus << QStringLiteral("ajout/77");
                break;
            }
            EcritTout(e.Fichier(), coupe);
            // Taken after the draft file and the journal exist, and with hidden files, so that any
            // later difference comes from a reader.
            const QStringList dossierAvant = QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden);
            ScriptedMessageBoxes boites;

            // The count.
            {
                TvultarSaisie s;
                s.SetParam(&e.param);
                EXPECT_EQ(s.NombreIndividu(), attendus[0].toInt()) << "count";
            }
            // The read-only opening, and the in-memory copy of the old layout.
            {
                e.saisie.SetReadOnly(true);
                e.saisie.SetOuvert(true);
                EXPECT_EQ(Vue(e.param, e.saisie), attendus) << "read-only opening";
                // The column road: the names, one respondent at a time.
                for (qint32 n = 1; n <= e.saisie.NbIndividus(); ++n) {
                    // Only question 1 is asked for, so only the name part of "nom3/23" is
                    // compared.
                    e.saisie.litVariable(n, {1}, nullptr, version);
                    EXPECT_EQ(e.param.GetQuestion(1)->GetAsString().trimmed(),
                              attendus[n].section(u'/', 0, 0))
                        << "column read of respondent " << n;
                }
                e.saisie.SetOuvert(false);
                // The in-memory copy is checked for the older of the two versions only.
                if (version < 23) {
                    TvultarSaisie m;
                    m.SetParam(&e.param);
                    m.SetChargementMemoire(true);
                    m.SetOuvert(true);
                    EXPECT_EQ(Vue(e.param, m), attendus) << "in-memory copy";
                }
                TvultarSaisie cache;
                cache.SetParam(&e.param);
                cache.SetUseOptimChargement(true);
                cache.SetOuvert(true);
                for (qint32 n = 1; n <= cache.NbIndividus(); ++n) {
                    cache.litVariable(n, {1, 2}, nullptr, version);
                    EXPECT_EQ(e.param.GetQuestion(1)->GetAsString().trimmed() + QLatin1Char('/') +
                                  e.param.GetQuestion(2)->GetAsString().trimmed(),
                              attendus[n])
                        << "column cache, respondent " << n;
                }
            }
            // The correction's own reading.
            {
                // A questionnaire and a reader of its own, so that answers left in the study's
                // questionnaire by the readings above cannot pass for a result.
                TvultarParam p;
                TvultarSaisie s;
                ASSERT_TRUE(lecturecorrection::OuvreEtude(p, s, e.Fichier()));
                EXPECT_EQ(Vue(p, s), attendus) << "correction";
                lecturecorrection::FermeEtude(p, s);
            }
            // Printing's separate reading.
            {
                TLectureSeparee lecture(e.saisie);
                for (qint32 n = 1; n < attendus.size(); ++n) {
                    TvultarParam& p = lecture.Lit(n);
                    EXPECT_EQ(p.GetQuestion(1)->GetAsString().trimmed() + QLatin1Char('/') +
                                  p.GetQuestion(2)->GetAsString().trimmed(),
                              attendus[n])
                        << "separate reading of respondent " << n;
                }
            }
            // The text export.
            {
                // The export goes to a folder of its own, or it would show up in the listing of
                // the study folder compared below.
                QTemporaryDir sortie;
                const QString texte = QDir(sortie.path()).filePath(QStringLiteral("export.txt"));
                ASSERT_EQ(ExporteTexte(texte, QString(), QStringLiteral("/"), false, true, e.Fichier(), {},
                                       {}, true, false),
                          0);
                // The export is read as respondents only, so the count is put in front to give the
                // list the shape of attendus.
                QStringList lignes{QString::number(attendus.size() - 1)};
                for (const QByteArray& ligne : LitTout(texte).split('\n'))
                    if (!ligne.trimmed().isEmpty())
                        lignes << FromAnsi(ligne.trimmed()).section(u'/', 0, 1);
                EXPECT_EQ(lignes.size(), attendus.size()) << "export";
                EXPECT_EQ(lignes, attendus) << "export";
            }
            // The look-up, by each name.
            for (qint32 n = 1; n < attendus.size(); ++n) {
                TvultarParam q;
                e.Construit(q);
                QString cle = attendus[n].section(u'/', 0, 0);
                q.GetQuestion(1)->MetReponse(cle);
                // No respondent has number 0, so a look-up that never calls back fails the
                // comparison.
                qint32 trouve = 0;
                QString age;
                TrouveIndividuLookUp(e.Fichier(), false, q, 1,
                                     [&](TvultarParam& p, TvultarSaisie&, qint32 i) {
                                         trouve = i;
                                         age = p.GetQuestion(2)->GetAsString().trimmed();
                                     });
                EXPECT_EQ(trouve, n) << "look-up of " << cle.toStdString();
                EXPECT_EQ(age, attendus[n].section(u'/', 1, 1)) << "look-up of " << cle.toStdString();
            }
            // Compared with the cut file, not the repaired one: a reader shows the torn store as
            // put back without putting it back on disk.
            EXPECT_TRUE(BytesEqual(coupe, LitTout(e.Fichier()))) << "a reader changed the data file";
            EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), dossierAvant)
                << "a reader wrote into the study folder";
            EXPECT_TRUE(boites.Texts().isEmpty()) << boites.Texts().join(u'\n').toStdString();

            // The backup of the command line: the file as the opening shows
            // it, judged on its bytes; the data file itself untouched.
            const QString copie = SauvegardeFichierDonnees(e.Fichier());
            EXPECT_EQ(copie, e.Fichier() + QStringLiteral(".SAV1"));
            const QByteArray sauve = LitTout(copie);
            ASSERT_EQ(sauve.size(), ouvert.size()) << "backup size";
            // Record by record, so that a failure names the respondent: an offset of two records
            // past the header gives 3.
            for (qint64 p = TvultarSaisie::TailleEntete; p < sauve.size(); p += t)
                EXPECT_TRUE(sauve.mid(p, t) == ouvert.mid(p, t))
                    << "backup, respondent " << (p - TvultarSaisie::TailleEntete) / t + 1;
            EXPECT_TRUE(BytesEqual(coupe, LitTout(e.Fichier()))) << "the backup changed the data file";

            // Then the opening for entry makes the file what everyone saw.
            e.saisie.SetReadOnly(false);
            e.saisie.SetOuvert(true);
            EXPECT_EQ(Vue(e.param, e.saisie), attendus) << "opening for entry";
            e.saisie.SetOuvert(false);
            // Here the whole file is compared, header included.
            EXPECT_TRUE(BytesEqual(ouvert, LitTout(e.Fichier())));
            EXPECT_TRUE(boites.Texts().isEmpty()) << boites.Texts().join(u'\n').toStdString();
        }
    }
}

// The backup keeps writers out for the whole copy: while another opening
// keeps the file for writing, it is refused with the reason, and nothing is
// left under the backup's name.
TEST(LecteursApresCoupure, TheBackupWaitsForNoStoreAndSaysWhyItWasNotMade)
{
    QTemporaryDir dossier;
    Etude e(dossier.path(), 23);
    e.saisie.SetReadOnly(false);
    // Left open for writing across the first backup, which is what makes it refused.
    e.saisie.SetOuvert(true);
    e.Repond(QStringLiteral("nom1"), 21);
    e.saisie.Enregistrer(-1);
    ScriptedMessageBoxes boites;
    EXPECT_EQ(SauvegardeFichierDonnees(e.Fichier()), QString());
    EXPECT_FALSE(QFile::exists(e.Fichier() + QStringLiteral(".SAV1")));
    ASSERT_EQ(boites.Texts().size(), 1);
    EXPECT_TRUE(boites.Texts().at(0).contains(QStringLiteral("n'a pas été faite")));
    EXPECT_TRUE(boites.Texts().at(0).contains(QStringLiteral("en cours d'écriture")));
    e.saisie.SetOuvert(false);
    // With the writer closed the same call succeeds, and the name still ends in 1 since the
    // refused attempt left no file behind.
    EXPECT_EQ(SauvegardeFichierDonnees(e.Fichier()), e.Fichier() + QStringLiteral(".SAV1"));
    EXPECT_TRUE(BytesEqual(LitTout(e.Fichier()), LitTout(e.Fichier() + QStringLiteral(".SAV1"))));
}
