// The resume point of a study's document (`IndividuRepris`, `QuestionRepris`
// in its ".fge"), shared by the study's data files, on the real main window,
// in the old record layout and in the stream layout: offered only in the
// data file it names, asked about when it names none, and never offered
// again once its respondent is stored, even when the document cannot be
// written.
#include "entry/shell/fenetresfixture.h"
#include "entry/shell/pilotemodal.h"

#include "entry/options/toptiondocvultar.h"
#include "entry/shell/tfoprinc.h"
#include "paper/layout/registerpaperlayout.h"
#include "platform/tfilestream.h"
#include "platform/tinifile.h"
#include "platform/tmemorystream.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/registreclassesdv.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <QLabel>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The file can be neither replaced nor changed, whoever the process runs as
// (a read-only share): false when the file system or the process's
// rights do not allow setting that.
bool Immuable(const QString& chemin, bool oui)
{
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int drapeaux = 0;
    bool fait = ::ioctl(fd, FS_IOC_GETFLAGS, &drapeaux) == 0;
    if (fait) {
        drapeaux = oui ? (drapeaux | FS_IMMUTABLE_FL) : (drapeaux & ~FS_IMMUTABLE_FL);
        fait = ::ioctl(fd, FS_IOC_SETFLAGS, &drapeaux) == 0;
    }
    ::close(fd);
    return fait;
}

// Files made immutable for a while, set back however the test ends (the
// temporary folder could not be removed otherwise).
struct Immuables
{
    QStringList fichiers;
    bool Pose(const QString& chemin)
    {
        if (!Immuable(chemin, true))
            return false;
        fichiers << chemin;
        return true;
    }
    void Leve()
    {
        for (const QString& f : fichiers)
            Immuable(f, false);
        fichiers.clear();
    }
    ~Immuables() { Leve(); }
};

class RepriseDocument : public FenetresTest, public ::testing::WithParamInterface<qint32>
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        RegistreClassesObjetsDV();
        RegisterPaperLayoutClasses();
        RegisterEntryOptionsClasses();
    }
    // The demo study in the layout of the test, in folder `dossier`, three
    // respondents in its data file "S001" and five in "S002", its document
    // carrying the point of respondent 2 at question 5, which names
    // `fichier` (`FichierRepris`, empty for none).
    void Etude(const QString& dossier, const QString& fichier)
    {
        QDir().mkpath(Chemin(dossier));
        nom = etudedemo::Ecrit(Chemin(dossier), GetParam());
        {
            TvultarParam p;
            TvultarSaisie s;
            p.SetNom(nom);
            p.SetEstOuvert(true);
            s.SetParam(&p);
            s.SetExtension(QStringLiteral("S002"));
            s.Fabrique();
        }
        // More in S002: a point of S001 is one of its respondents too.
        etudedemo::StockeIndividus(nom, 3, QStringLiteral("S001"));
        etudedemo::StockeIndividus(nom, 5, QStringLiteral("S002"));
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadVultar(nom + QStringLiteral(".P")));
        auto* o = dynamic_cast<TOptionDocVultar*>(doc.ParametresVultar());
        ASSERT_NE(o, nullptr);
        o->IndividuRepris = 2;
        o->QuestionRepris = 5;
        o->FichierRepris = fichier;
        TMemoryStream flux;
        ASSERT_TRUE(doc.SaveToStream(flux));
        TFileStream::SaveBytesToFile(Fge(), flux.Data());
    }
    QString Donnees(const char* code) const { return nom + QLatin1Char('.') + QString::fromLatin1(code); }
    // The document's point written by an older program's rules: the pair
    // alone, what it does not know of the options kept as it was.
    void EcritPointAncien(qint32 individu, qint32 question) const
    {
        TLDVNode doc;
        ASSERT_TRUE(doc.LoadFromFile(Fge(), false, true));
        auto* o = dynamic_cast<TOptionDocVultar*>(doc.ParametresVultar());
        ASSERT_NE(o, nullptr);
        o->IndividuRepris = individu;
        o->QuestionRepris = question;
        TMemoryStream flux;
        ASSERT_TRUE(doc.SaveToStream(flux));
        TFileStream::SaveBytesToFile(Fge(), flux.Data());
    }
    QString Fge() const { return nom + QStringLiteral(".fge"); }
    QString Pre() const { return nom + QStringLiteral(".pre"); }
    qint32 PointDocument() const
    {
        TLDVNode doc;
        if (!doc.LoadFromFile(Fge(), false, true))
            return -99;
        auto* o = dynamic_cast<TOptionDocVultar*>(doc.ParametresVultar());
        return o ? o->IndividuRepris : -98;
    }
    QString LitPre(const char* cle) const
    {
        return TIniFile(Pre()).ReadString(QStringLiteral("SAI"), QString::fromLatin1(cle),
                                          QStringLiteral("absent"));
    }
    QString Stocke(const char* code, qint32 n, qint32 q) const
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QString::fromLatin1(code));
        s.SetOuvert(true);
        s.SetIndividu(n);
        return p.GetQuestion(q)->GetAsString();
    }
    qint32 Nombre(const char* code) const
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QString::fromLatin1(code));
        s.SetOuvert(true);
        return s.NbIndividus();
    }
    // Opens S001, takes up respondent 2 with "Poursuivre" and stores it with
    // a new town: it goes over its own record only. What the store says of
    // the point is returned.
    QStringList ReprendEtStocke()
    {
        QString texte;
        pilote.Puis([&texte](QDialog& d) {
            texte = d.findChild<QLabel*>(QStringLiteral("LabelTexte"))->text();
            PiloteModal::Clique("Btn1")(d);
        });
        TFoPrinc f;
        EXPECT_TRUE(f.Execute(nullptr, Donnees("S001"), 0, false, 0));
        EXPECT_EQ(pilote.Vus.join(u','), QStringLiteral("Poursuite"));
        pilote.Vus.clear();
        EXPECT_EQ(
            texte,
            QStringLiteral(
                "Ce questionnaire a déjà été partiellement renseigné.\nIndividu 2 du fichier DEMO.S001."));
        EXPECT_EQ(f.IndiReprise(), 2);
        EXPECT_EQ(f.Question(), 5);
        f.VisuFiche = false;
        f.Param()->GetQuestion(11)->SetString(QStringLiteral("Nantes"));
        boites.Answer(IDYES);
        const qsizetype dits = boites.Log().size();
        f.FinIndividu();
        QStringList vus;
        for (const QString& t : boites.Texts().mid(dits))
            if (t.contains(QStringLiteral("point de reprise")))
                vus << t;
        EXPECT_EQ(f.IndiReprise(), -1);
        EXPECT_EQ(Nombre("S001"), 3);
        for (qint32 k = 1; k <= 3; ++k)
            EXPECT_EQ(Stocke("S001", k, 11),
                      k == 2 ? QStringLiteral("Nantes") : QStringLiteral("Ville %1").arg(k))
                << "respondent " << k;
        f.SortieDirecte = true;
        return vus;
    }
    // Opens data file `code`: nothing is offered, nothing asked.
    void RienNEstPropose(const char* code)
    {
        const qsizetype dits = boites.Log().size();
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, Donnees(code), 0, false, 0));
        EXPECT_TRUE(pilote.Vus.isEmpty());
        EXPECT_EQ(boites.Log().size(), dits) << boites.Texts().join(u'\n').toStdString();
        EXPECT_EQ(f.IndiReprise(), -1);
        EXPECT_EQ(f.Question(), 1);
        f.SortieDirecte = true;
    }
    // Opens S002 where the document's point is another file's, or names
    // none (`demande`: the question is then asked, No its default), and
    // stores a new respondent there: appended, nothing of the point taken
    // up, the point left as it is.
    void AutreFichier(bool demande)
    {
        const QByteArray fge = Lit(Fge());
        const QByteArray autre = Lit(Donnees("S002"));
        const qsizetype dits = boites.Log().size();
        {
            TFoPrinc f;
            ASSERT_TRUE(f.Execute(nullptr, Donnees("S002"), 0, false, 0));
            EXPECT_TRUE(pilote.Vus.isEmpty());
            if (demande) {
                ASSERT_EQ(boites.Log().size(), dits + 1);
                EXPECT_EQ(
                    boites.Log().last().Text,
                    QStringLiteral("Un point de reprise laissé par une version antérieure ne nomme pas son "
                                   "fichier de données : il désigne l'individu 2, peut-être d'un autre "
                                   "fichier.\r\nReprendre l'individu 2 du fichier DEMO.S002 ?"));
                EXPECT_EQ(boites.Log().last().Flags & MB_DEFBUTTON2, MB_DEFBUTTON2);
            } else {
                EXPECT_EQ(boites.Log().size(), dits) << boites.Texts().join(u'\n').toStdString();
            }
            EXPECT_EQ(f.IndiReprise(), -1);
            EXPECT_EQ(f.Question(), 1);
            f.VisuFiche = false;
            f.Param()->GetQuestion(1)->SetString(QStringLiteral("Un homme"));
            boites.Answer(IDYES);
            f.FinIndividu();
            f.SortieDirecte = true;
        }
        EXPECT_EQ(Nombre("S002"), 6);
        EXPECT_TRUE(Lit(Donnees("S002")).startsWith(autre));
        EXPECT_TRUE(Lit(Fge()) == fge);
        EXPECT_EQ(LitPre("INDIV"), QStringLiteral("absent"));
    }

    // Opens data file `code`, where the document's point names no file: the
    // question is asked, No its default; `prend` answers Yes, takes up
    // respondent 2 of that file and stores it there.
    void AutreFichierDemande(const char* code, bool prend)
    {
        const QByteArray donnees = Lit(Donnees(code));
        const qsizetype dits = boites.Log().size();
        if (prend) {
            boites.Answer(IDYES);
            pilote.Puis(PiloteModal::Clique("Btn1"));
        }
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, Donnees(code), 0, false, 0));
        ASSERT_GE(boites.Log().size(), dits + 1);
        EXPECT_EQ(boites.Log()[dits].Text,
                  QStringLiteral("Un point de reprise laissé par une version antérieure ne nomme pas son "
                                 "fichier de données : il désigne l'individu 2, peut-être d'un autre "
                                 "fichier.\r\nReprendre l'individu 2 du fichier DEMO.%1 ?")
                      .arg(QString::fromLatin1(code)));
        EXPECT_EQ(boites.Log()[dits].Flags & MB_DEFBUTTON2, MB_DEFBUTTON2);
        if (prend) {
            EXPECT_EQ(pilote.Vus.join(u','), QStringLiteral("Poursuite"));
            EXPECT_EQ(f.IndiReprise(), 2);
            f.VisuFiche = false;
            f.Param()->GetQuestion(11)->SetString(QStringLiteral("Brest"));
            boites.Answer(IDYES);
            f.FinIndividu();
            pilote.Vus.clear();
        } else {
            EXPECT_EQ(f.IndiReprise(), -1);
        }
        f.SortieDirecte = true;
        if (prend)
            EXPECT_EQ(Stocke(code, 2, 11), QStringLiteral("Brest"));
        else
            EXPECT_TRUE(Lit(Donnees(code)) == donnees);
    }

    QString nom;
    PiloteModal pilote;
};

// Named after its data file, the document's point is left alone by the
// other file; with no name (an older program's), the other file asks, No
// answering. The file it was left for takes it up; once stored, it is
// cleared in the document and offered nowhere.
TEST_P(RepriseDocument, ThePointIsTakenUpOnlyInItsDataFile)
{
    for (const bool nomme : {true, false}) {
        SCOPED_TRACE(nomme ? "named" : "no name");
        Etude(QString::fromLatin1(nomme ? "nomme" : "anonyme"),
              nomme ? QStringLiteral("2;5;DEMO.S001") : QString());
        AutreFichier(!nomme);
        if (!nomme)
            boites.Answer(IDYES);
        EXPECT_TRUE(ReprendEtStocke().isEmpty());
        EXPECT_EQ(PointDocument(), -1);
        RienNEstPropose("S001");
        RienNEstPropose("S002");
    }
}

// A document that cannot be written (a read-only share), or whose point
// cannot be laid in place (bytes after the document): the store says so,
// the ".pre" file notes the point as dealt with, and the next opening does
// not offer it again; the document is cleared once it can be. With the
// ".pre" file read-only too, the store says the point will be offered again.
TEST_P(RepriseDocument, APointThatCannotBeClearedIsToldAndNotOfferedAgain)
{
    const QString note =
        QStringLiteral("Le point de reprise de l'individu 2 n'a pas pu être effacé du document "
                       "DEMO.fge : il est noté comme traité dans DEMO.pre et ne sera plus proposé.");
    {
        SCOPED_TRACE("bytes after the document");
        Etude(QStringLiteral("queue"), QStringLiteral("2;5;DEMO.S001"));
        TFileStream::SaveBytesToFile(Fge(), Lit(Fge()) + QByteArray("queue"));
        const QByteArray fge = Lit(Fge());
        EXPECT_EQ(ReprendEtStocke(), QStringList{note});
        EXPECT_TRUE(Lit(Fge()) == fge);
        EXPECT_EQ(LitPre("REPFAITE"), QStringLiteral("2;5;2;5;DEMO.S001"));
        RienNEstPropose("S001");
        EXPECT_TRUE(Lit(Fge()) == fge);
    }
    {
        SCOPED_TRACE("read-only document");
        Etude(QStringLiteral("lecture"), QStringLiteral("2;5;DEMO.S001"));
        Immuables fixes;
        if (!fixes.Pose(Fge()))
            GTEST_SKIP() << "files cannot be made immutable here";
        const QByteArray fge = Lit(Fge());
        EXPECT_EQ(ReprendEtStocke(), QStringList{note});
        EXPECT_TRUE(Lit(Fge()) == fge);
        RienNEstPropose("S001");
        // Writable again: the next opening clears it and forgets the note.
        fixes.Leve();
        RienNEstPropose("S001");
        EXPECT_EQ(PointDocument(), -1);
        EXPECT_EQ(LitPre("REPFAITE"), QStringLiteral("absent"));
        RienNEstPropose("S001");
    }
    {
        SCOPED_TRACE("read-only document and .pre");
        Etude(QStringLiteral("tout"), QStringLiteral("2;5;DEMO.S001"));
        TIniFile(Pre()).WriteString(QStringLiteral("SAI"), QStringLiteral("ARBO"), QStringLiteral("1"));
        Immuables fixes;
        ASSERT_TRUE(fixes.Pose(Fge()));
        ASSERT_TRUE(fixes.Pose(Pre()));
        EXPECT_EQ(ReprendEtStocke(),
                  QStringList{
                      QStringLiteral("Le point de reprise de l'individu 2 n'a pas pu être effacé de DEMO.fge "
                                     ": il sera proposé de nouveau à la prochaine ouverture.")});
    }
}

// The document's point written by an older program's rules between this
// program's clearings: the data file a point named goes when this program
// clears it, so that the same pair written again later (for S002, say)
// names no file and is asked about in each file, never taken as S001's; a
// point noted as dealt with is forgotten once the document no longer holds
// it, so that the same point written again later is offered, not lost.
TEST_P(RepriseDocument, AnOlderProgramsPointAfterOursNamesNoFileAndIsNotLost)
{
    {
        SCOPED_TRACE("the same pair written again after this program's store");
        Etude(QStringLiteral("ancien"), QStringLiteral("2;5;DEMO.S001"));
        EXPECT_TRUE(ReprendEtStocke().isEmpty());
        EXPECT_EQ(PointDocument(), -1);
        EcritPointAncien(2, 5);
        // S001 asks, No leaving it; S002 asks and takes it up on Yes.
        AutreFichierDemande("S001", false);
        AutreFichierDemande("S002", true);
        EXPECT_EQ(PointDocument(), -1);
        RienNEstPropose("S001");
        RienNEstPropose("S002");
    }
    {
        SCOPED_TRACE("a point noted as dealt with, cleared by an older program, then written again");
        Etude(QStringLiteral("note"), QStringLiteral("2;5;DEMO.S001"));
        Immuables fixes;
        if (!fixes.Pose(Fge()))
            GTEST_SKIP() << "files cannot be made immutable here";
        EXPECT_EQ(ReprendEtStocke().size(), 1);
        ASSERT_NE(LitPre("REPFAITE"), QStringLiteral("absent"));
        fixes.Leve();
        EcritPointAncien(-1, -1);
        RienNEstPropose("S001");
        EXPECT_EQ(LitPre("REPFAITE"), QStringLiteral("absent"));
        EcritPointAncien(2, 5);
        EXPECT_TRUE(ReprendEtStocke().isEmpty());
        EXPECT_EQ(PointDocument(), -1);
        RienNEstPropose("S001");
    }
}

INSTANTIATE_TEST_SUITE_P(Dispositions, RepriseDocument, ::testing::Values(21, 23),
                         [](const ::testing::TestParamInfo<qint32>& i) {
                             return i.param == 21 ? std::string("Ancienne") : std::string("Flux");
                         });

} // namespace
