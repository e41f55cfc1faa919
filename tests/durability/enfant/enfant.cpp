// The program the save tests run under the fault-injection library: it
// makes one save of one kind in a study folder and says how it ended.
//
//   saisie_sauvegarde_enfant <kind> prepare|sauve|ouvre <folder>
//
// prepare writes the "before" state of the folder (no faults then), sauve
// makes the save under test (new content), ouvre opens the saved file the
// way the program does. Exit status: 0 the save said it succeeded; 3 it
// reported a failure with a message (written to stderr); 4 it reported a
// failure without a message; 2 a usage or preparation error.
// SAISIE_LIMITE_TAILLE, when set, limits the size of files the save may
// write (a disk with that much room left), SIGXFSZ ignored.
#include "base/fileoperations.h"
#include "base/ttagparserhtml.h"
#include "entry/options/exportetexte.h"
#include "entry/options/toptiondocvultar.h"
#include "entry/options/tvultardekrapport.h"
#include "entry/touch/tobjpcg.h"
#include "paper/layout/registerpaperlayout.h"
#include "paper/layout/tcustomomr.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/toptionsomr.h"
#include "paper/layout/tpageavecpbomr.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/sauvegardeatomique.h"
#include "platform/tfilestream.h"
#include "platform/tinifile.h"
#include "platform/tmemorystream.h"
#include "platform/tobject.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/questionnairetest.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/registersurveydocument.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/registreclassesdv.h"
#include "survey/elements/tldv_action.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/tobjetdv.h"
#include "survey/questions/registrequestionsdv.h"

#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QUuid>
#include <sys/resource.h>

namespace {

// What a save said: empty for success, else its message ("" for a failure
// that said nothing is kept apart by `echec`).
struct Issue
{
    bool echec = false;
    QString message;
};

Issue Succes()
{
    return {};
}

Issue Echec(const QString& message)
{
    return {true, message};
}

// Runs a save that reports by exception.
Issue ParException(const std::function<void()>& sauve)
{
    try {
        sauve();
    } catch (const Exception& e) {
        return Echec(e.Message());
    }
    return Succes();
}

QStringList gMessages; // message boxes shown during the save

struct Dossier
{
    QString chemin;
    QString Fichier(const QString& nom) const { return QDir(chemin).filePath(nom); }
};

// ---- respondent store ---------------------------------------------------------------

void Repond(TvultarParam& param, int n)
{
    RepondTest(param, QStringLiteral("nom%1").arg(n), QString::number(20 + n), QString::number(1 + n % 2));
}

Issue Donnees(const Dossier& d, bool prepare)
{
    TvultarParam param;
    ConstruitQuestionnaireTest(param, 23, d.Fichier(QStringLiteral("ENQ")));
    TvultarSaisie saisie;
    saisie.SetParam(&param);
    saisie.SetReadOnly(false);
    saisie.SetOuvert(true);
    if (!saisie.Ouvert())
        return Echec(QStringLiteral("ouverture impossible : %1").arg(TexteErreurSysteme(saisie.ErreurOpen)));
    return ParException([&] {
        const int debut = prepare ? 1 : 3;
        const int fin = prepare ? 2 : 3;
        for (int n = debut; n <= fin; ++n) {
            Repond(param, n);
            saisie.Enregistrer(-1);
        }
    });
}

// Tells the crash-state recorder (when it runs) that the program has just
// reported something done: "fiche" a respondent stored, "fait" the whole
// operation. Written the way the recorder writes, so the two stay in order.
void Acquitte(const char* quoi)
{
    const QByteArray journal = qgetenv("SAISIE_ENR_JOURNAL");
    if (journal.isEmpty())
        return;
    QFile f(QString::fromLocal8Bit(journal));
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(QByteArray("ack\t") + quoi + "\t\t0\t0\n");
}

// The operator's notes on respondent 2.
Issue Notes(const Dossier& d, bool prepare)
{
    TvultarParam param;
    ConstruitQuestionnaireTest(param, 23, d.Fichier(QStringLiteral("ENQ")));
    TvultarSaisie saisie;
    saisie.SetParam(&param);
    TvultarDekRapport notes;
    notes.SetSaisie(&saisie);
    notes.ChargeIndividu(2);
    notes.Dek(1)->FConstat = prepare ? QStringLiteral("constat") : QStringLiteral("constat revu, plus long");
    notes.Dek(3)->FObservation = prepare ? QString() : QStringLiteral("observation ajoutée");
    return ParException([&] { notes.EnregistrerIndividu(); });
}

// ---- survey document -------------------------------------------------------------

Issue Document(const Dossier& d, bool prepare)
{
    TLDVNode doc;
    const int questions = prepare ? 2 : 5;
    for (int i = 0; i < questions; ++i) {
        std::unique_ptr<TObjetDV> q =
            ClassesObjetsDV().Create(QStringLiteral("TDVQuali"), &doc, QStringLiteral("Question %1").arg(i));
        for (int k = 0; k < 3; ++k)
            q->AddChild(ClassesObjetsDV().Create(QStringLiteral("TDVReponse"), &doc,
                                                 QStringLiteral("Réponse %1").arg(k)));
        doc.AddObjetDV(std::move(q));
    }
    doc.AddObjetDV(ClassesObjetsDV().Create(QStringLiteral("TDVQuali"), &doc, QString()));
    doc.Maj();
    QString message;
    bool signale = false;
    doc.OnErrorSave = [&](const QString& m, TObject*, quint32) {
        signale = true;
        message = m;
    };
    Issue issue = ParException([&] {
        if (!doc.SaveToFile(d.Fichier(QStringLiteral("ENQ.fge")), false, false, QString(), false) && !signale)
            signale = true;
    });
    if (issue.echec)
        return issue;
    return signale ? Echec(message) : Succes();
}

// ---- classic questionnaire ---------------------------------------------------------

Issue Questionnaire(const Dossier& d, bool prepare)
{
    TvultarParam param;
    ConstruitQuestionnaireTest(param, 23, d.Fichier(QStringLiteral("ENQ")));
    if (!prepare)
        param.GetQuestion(4)->FTitre.Add(QStringLiteral("ligne ajoutée"));
    return ParException([&] { param.sauvegarde(23); });
}

// ---- data-entry options record -------------------------------------------------------

Issue Options(const Dossier& d, bool prepare)
{
    std::unique_ptr<TOptionDocVultar> o = New<TOptionDocVultar>(nullptr);
    if (!prepare) {
        o->TypeDeSaisie = 3;
        o->NbLigneHistorique = 9;
    }
    return ParException([&] { o->SaveToFile(d.Fichier(QStringLiteral("ENQ.opv"))); });
}

// ---- study ini file --------------------------------------------------------------------

Issue Ini(const Dossier& d, bool prepare)
{
    TIniFile ini(d.Fichier(QStringLiteral("ENQ.pre")));
    return ParException([&] {
        if (prepare) {
            ini.WriteString(QStringLiteral("DEFAULT"), QStringLiteral("Individu"), QStringLiteral("12"));
            return;
        }
        ini.BeginUpdate();
        ini.WriteString(QStringLiteral("DEFAULT"), QStringLiteral("Individu"), QStringLiteral("13"));
        ini.WriteString(QStringLiteral("DEFAULT"), QStringLiteral("Question"), QStringLiteral("4"));
        ini.EndUpdate();
    });
}

// ---- touch layout model ------------------------------------------------------------------

Issue Modele(const Dossier& d, bool prepare)
{
    TObjPCG modele;
    modele.FFichier = d.Fichier(QStringLiteral("Bulle.pcg"));
    modele.TaUtilisable = true;
    modele.TaMargeH = prepare ? 5 : 12;
    modele.TaImgCadreC = prepare ? QStringLiteral("fond.bmp") : QStringLiteral("autre_fond.bmp");
    return ParException([&] { modele.Enregistrer(); });
}

// ---- paper page list -----------------------------------------------------------------------

Issue Pages(const Dossier& d, bool prepare)
{
    TGPageListConception liste(QDir::tempPath());
    const int pages = prepare ? 2 : 3;
    for (int p = 0; p < pages; ++p) {
        liste.AddPage(false, false, false);
        TCustomPage& page = *liste.DonnePageIdx(p);
        for (int i = 0; i < (prepare ? 1 : 4); ++i) {
            TCustomOMR* dessin = CreeOMR<TOMR_GCustom>(&page).release();
            page.AjouteEnfant(dessin);
            dessin->FPlace = TRect{1000 * i, 2000 + p, 3000 + i, 4000};
        }
    }
    return ParException([&] { liste.SaveToFile(d.Fichier(QStringLiteral("ENQ.pgl"))); });
}

// ---- action file -----------------------------------------------------------------------------

Issue Actions(const Dossier& d, bool prepare)
{
    if (prepare)
        return ParException([&] {
            TFileStream::SaveBytesToFile(d.Fichier(QStringLiteral("ENQ.act")), QByteArray(300, 'a'));
        });
    TLDV_Action liste(nullptr);
    return ParException([&] { liste.SaveToFile(d.Fichier(QStringLiteral("ENQ.act"))); });
}

// ---- text export ---------------------------------------------------------------------------------

Issue Export(const Dossier& d, bool prepare)
{
    if (prepare) {
        TvultarParam param;
        ConstruitQuestionnaireTest(param, 23, d.Fichier(QStringLiteral("ENQ")));
        Issue issue = ParException([&] { param.sauvegarde(23); });
        if (issue.echec)
            return issue;
        issue = Donnees(d, true);
        if (issue.echec)
            return issue;
    }
    return ParException([&] {
        ExporteTexte(d.Fichier(QStringLiteral("ENQ.txt")), QStringLiteral("\""),
                     prepare ? QStringLiteral(";") : QStringLiteral("#9"), true, !prepare,
                     d.Fichier(QStringLiteral("ENQ.S01")), QString(), QString(), false, false);
    });
}

// ---- paper-form options file -------------------------------------------------------------------

Issue OptionsPapier(const Dossier& d, bool prepare)
{
    TOptionsOMR options;
    options.Clear();
    if (!prepare) {
        options.EspaceInterQuestionY = 321;
        options.TexteCoche = QStringLiteral("X");
    }
    return ParException([&] { options.SaveToFile(d.Fichier(QStringLiteral("ENQ.omr"))); });
}

// ---- copies into the study folder --------------------------------------------------------

// The file to copy waits in a sub-folder (not part of what the test compares);
// the copy replaces the study's older one.
Issue Copie(const Dossier& d, bool prepare)
{
    const QString modeles = d.Fichier(QStringLiteral("modeles"));
    if (prepare) {
        QDir().mkpath(modeles);
        return ParException([&] {
            TFileStream::SaveBytesToFile(d.Fichier(QStringLiteral("photo.png")), QByteArray(5000, 'a'));
            TFileStream::SaveBytesToFile(modeles + QStringLiteral("/photo.png"), QByteArray(9000, 'n'));
        });
    }
    QString raison;
    if (!CopieFichier(modeles + QStringLiteral("/photo.png"), d.Fichier(QStringLiteral("photo.png")), 1,
                      &raison))
        return Echec(raison);
    return Succes();
}

// A page's picture copied into the document's folder, as the generation of
// an inserted page or a table template does.
Issue Ressources(const Dossier& d, bool prepare)
{
    const QString page = d.Fichier(QStringLiteral("modeles/page.html"));
    if (prepare) {
        Issue issue = Copie(d, true);
        if (issue.echec)
            return issue;
        return ParException(
            [&] { TFileStream::SaveBytesToFile(page, "<HTML><BODY><IMG SRC=\"photo.png\"></BODY></HTML>"); });
    }
    TTagParserHTML parser;
    parser.LoadFromFile(page, true);
    TStringList ressources;
    LocaliseRessourcesHTML(parser, page, &ressources, ExtractFilePath(page));
    if (ressources.Count() != 1)
        return Echec(QStringLiteral("la page ne désigne pas son image"));
    QString raison;
    if (!CopieRessourcesDansDossier(ressources, d.chemin, &raison))
        return Echec(raison);
    return Succes();
}

// ---- rich titles beside a questionnaire of the old layout ---------------------------------

Issue TitresRiches(const Dossier& d, bool prepare)
{
    TvultarParam param;
    ConstruitQuestionnaireTest(param, 21, d.Fichier(QStringLiteral("ENQ")));
    param.GetQuestion(2)->TitreRich.Add(QStringLiteral("{\\rtf1 titre riche}"));
    if (!prepare)
        for (int i = 0; i < 40; ++i)
            param.GetQuestion(4)->TitreRich.Add(QStringLiteral("{\\rtf1 ligne %1}").arg(i));
    return ParException([&] { param.sauvegarde(21); });
}

struct Genre
{
    QString cible; // the file the save replaces
    std::function<Issue(const Dossier&, bool)> sauve;
    std::function<void(const QString&)> ouvre;
};

void OuvreEnLecture(const QString& fichier)
{
    try {
        TFileStream f(fichier, TFileStream::fmOpenRead);
    } catch (const Exception&) {
    }
}

const std::map<QString, Genre>& Genres()
{
    static const std::map<QString, Genre> genres = {
        {QStringLiteral("donnees"), {QStringLiteral("ENQ.S01"), Donnees, OuvreEnLecture}},
        {QStringLiteral("document"),
         {QStringLiteral("ENQ.fge"), Document,
          [](const QString& f) {
              TLDVNode doc;
              doc.LoadFromFile(f, false, true);
          }}},
        {QStringLiteral("questionnaire"), {QStringLiteral("ENQ.P"), Questionnaire, OuvreEnLecture}},
        {QStringLiteral("options"),
         {QStringLiteral("ENQ.opv"), Options,
          [](const QString& f) {
              std::unique_ptr<TOptionDocVultar> o = New<TOptionDocVultar>(nullptr);
              try {
                  o->LoadFromFile(f);
              } catch (const Exception&) {
              }
          }}},
        {QStringLiteral("ini"),
         {QStringLiteral("ENQ.pre"), Ini,
          [](const QString& f) {
              TIniFile(f).ReadString(QStringLiteral("DEFAULT"), QStringLiteral("Individu"), {});
          }}},
        {QStringLiteral("modele"),
         {QStringLiteral("Bulle.pcg"), Modele,
          [](const QString& f) {
              TObjPCG m;
              m.FFichier = f;
              try {
                  m.Charger();
              } catch (const Exception&) {
              }
          }}},
        {QStringLiteral("pages"),
         {QStringLiteral("ENQ.pgl"), Pages,
          [](const QString& f) {
              TGPageListConception liste(QDir::tempPath());
              liste.LoadFromFile(f);
          }}},
        {QStringLiteral("actions"),
         {QStringLiteral("ENQ.act"), Actions,
          [](const QString& f) {
              TLDV_Action liste(nullptr);
              liste.LoadFromFile(f);
          }}},
        {QStringLiteral("export"), {QStringLiteral("ENQ.txt"), Export, OuvreEnLecture}},
        {QStringLiteral("copie"), {QStringLiteral("photo.png"), Copie, OuvreEnLecture}},
        {QStringLiteral("ressources"), {QStringLiteral("photo.png"), Ressources, OuvreEnLecture}},
        // The questionnaire is saved before its rich titles.
        {QStringLiteral("titresriches"),
         {QStringLiteral("ENQ.QME"), TitresRiches,
          [](const QString& f) {
              OuvreEnLecture(ChangeFileExt(f, QStringLiteral(".P")));
              OuvreEnLecture(f);
          }}},
        {QStringLiteral("notes"), {QStringLiteral("ENQ.SD01"), Notes, OuvreEnLecture}},
        {QStringLiteral("optionspapier"),
         {QStringLiteral("ENQ.omr"), OptionsPapier,
          [](const QString& f) {
              TOptionsOMR o;
              try {
                  o.LoadFromFile(f);
              } catch (const Exception&) {
              }
          }}},
    };
    return genres;
}

void LimiteTaille()
{
    const QByteArray limite = qgetenv("SAISIE_LIMITE_TAILLE");
    if (limite.isEmpty())
        return;
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit r{};
    getrlimit(RLIMIT_FSIZE, &r);
    r.rlim_cur = rlim_t(limite.toLongLong());
    setrlimit(RLIMIT_FSIZE, &r);
}

} // namespace

// Stored objects and respondents carry GUIDs: a sequence instead of random
// ones gives the same bytes at every run, so that the test can tell a whole
// new file from a cut one by comparing it with a clean save. (The program's
// own definition takes the place of Qt's for the libraries linked into it.)
QUuid QUuid::createUuid()
{
    static quint32 numero = 0;
    return QUuid(++numero, 0x5a15, 0x1e00, 0, 0, 0, 0, 0, 0, 0, 1);
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const auto genre = Genres().find(QString::fromLocal8Bit(argv[1]));
    if (genre == Genres().end())
        return 2;
    const QByteArray mode = argv[2];
    const Dossier dossier{QString::fromLocal8Bit(argv[3])};

    RegisterSurveyModelClasses();
    RegisterSurveyDocumentClasses();
    RegisterPaperLayoutClasses();
    RegisterEntryOptionsClasses();
    RegistreClassesObjetsDV();
    RegistreClassesQuestionsDV();
    RegistreClassesActionsDV();
    // The same bytes at every run: records carry dates.
    static const FixedClock horloge(QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    Clock::SetCurrent(&horloge);
    SetMessageBoxHandler([](const MessageBoxRequest& r) {
        gMessages.append(r.Text);
        return IDOK;
    });

    if (mode == "ouvre") {
        genre->second.ouvre(dossier.Fichier(genre->second.cible));
        return 0;
    }
    if (mode == "lit") {
        // Every subfolder is a disk state a power cut could leave: each is
        // opened with the program's own loader, and described on one line.
        const QDir racine(dossier.chemin);
        for (const QString& etat : racine.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const Dossier d{racine.filePath(etat)};
            QString texte = QStringLiteral("ok");
            if (QFile::exists(d.Fichier(genre->second.cible))) {
                try {
                    genre->second.ouvre(d.Fichier(genre->second.cible));
                } catch (const Exception& e) {
                    texte = QStringLiteral("exception ") + e.Message();
                }
            }
            std::printf("%s\t%s\n", qPrintable(etat), texte.toUtf8().constData());
        }
        std::fflush(stdout);
        return 0;
    }
    const bool prepare = mode == "prepare";
    if (!prepare)
        LimiteTaille();
    Issue issue = genre->second.sauve(dossier, prepare);
    // A failure shown in a message box is reported too.
    if (!issue.echec && !gMessages.isEmpty())
        issue = Echec(gMessages.join(QLatin1Char('\n')));
    if (prepare)
        return issue.echec ? 2 : 0;
    if (!issue.echec) {
        Acquitte("fait");
        return 0;
    }
    std::fprintf(stderr, "%s\n", issue.message.toLocal8Bit().constData());
    return issue.message.trimmed().isEmpty() ? 4 : 3;
}
