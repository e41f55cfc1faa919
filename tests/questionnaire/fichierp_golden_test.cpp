// Files written once by this code and checked by hand against the layout
// tables (header text, block at 255, directory at 275, first record at
// 16267; "VULP", version byte, header block, body block). A change that
// alters a byte of either layout fails here. To write them again on purpose,
// delete the file and run the test with SAISIE_ECRIRE_REFERENCES=1.
#include "questionnaire/tvultarparam.h"

#include "questionnaire/tstxbitmap.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tvultarprog.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarvarclef.h"
#include "support/files.h"
#include "support/golden.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QString DossierReferences()
{
    return SourcePath(QStringLiteral("tests/questionnaire/data"));
}

QByteArray LireFichier(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void FixerId(TVultarQuestion& q, int n)
{
    TGUID id;
    TGUID::FromString(QStringLiteral("{0000000%1-1111-2222-3333-444455556666}").arg(n), id);
    q.SetIdQuestion(id);
}

// A fixed questionnaire of classes that do not change with the library:
// a closed question with paths, scores and a picture, a program question and
// a key variable; password ABC protecting T and U; one rotation group.
void Construire(TvultarParam& p)
{
    auto quali = New<TvultarQuali>();
    quali->NbrRep = 2;
    quali->FTitre.Add(QStringLiteral("Sexe"));
    quali->FReponses.Add(QStringLiteral("Homme"));
    quali->FReponses.Add(QStringLiteral("Femme"));
    quali->ChemineQ.push_back(Tchemine{3, ' '});
    quali->ChemineR.resize(2);
    quali->ChemineR[1].push_back(Tchemine{2, 'A'});
    quali->FLesScores.Add(1.0);
    quali->FLesScores.Add(2.0);
    auto image = std::make_unique<TStxBitmap>(0);
    image->Chemin = QStringLiteral("logo.bmp");
    quali->AjouteStx(0, std::move(image));
    FixerId(*quali, 1);
    p.AjouteVraiChamps(std::move(quali));

    auto prog = New<TvultarProg>();
    prog->FTitre.Add(QStringLiteral("Programme"));
    FixerId(*prog, 2);
    p.AjouteVraiChamps(std::move(prog));

    auto clef = New<TvultarVarClef>();
    clef->FTitre.Add(QStringLiteral("Clef"));
    FixerId(*clef, 3);
    p.AjouteVraiChamps(std::move(clef));

    p.MotPasse = QStringLiteral("ABC");
    p.PasseT = true;
    p.PasseU = true;
    auto groupe = std::make_unique<TStxGroupe>(0);
    groupe->Nom = QStringLiteral("G");
    groupe->Qd = 2;
    groupe->Qf = 3;
    p.Rotation.Add(std::move(groupe));
}

void Comparer(int version, const char* reference)
{
    QTemporaryDir dir;
    TvultarParam p;
    p.SetNom(dir.filePath(QStringLiteral("ENQ")));
    Construire(p);
    p.sauvegarde(version);
    const QByteArray ecrit = LireFichier(dir.filePath(QStringLiteral("ENQ.P")));
    const QString chemin = QDir(DossierReferences()).filePath(QString::fromLatin1(reference));
    if (!QFile::exists(chemin) && qEnvironmentVariableIntValue("SAISIE_ECRIRE_REFERENCES") == 1) {
        QDir().mkpath(DossierReferences());
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ecrit);
    }
    ASSERT_TRUE(QFile::exists(chemin)) << "missing reference " << chemin.toStdString();
    EXPECT_TRUE(BytesEqual(LireFichier(chemin), ecrit));
}

} // namespace

TEST(FichierPReference, OldLayoutVersion21)
{
    Comparer(21, "ENQ21.P");
}

TEST(FichierPReference, StreamLayoutVersion23)
{
    Comparer(23, "ENQ23.P");
}
