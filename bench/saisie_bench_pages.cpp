// Times the generated web pages beside their floors: generating the page
// of a document of 200, 2,000 and 20,000 questions (each size beside the
// next smaller one: the time grows with the questions, not faster; 2,000
// questions within 12 times 200), loading
// the 2,000-question page in Chromium (beside the same page without its
// scripts) and a click's round trip in it (beside the same page without the
// listeners its script adds to the whole document). The samples of a line
// and of its floor are taken in pairs, one after the other, in this run;
// every line gives medians, the 99th percentile, the ratio, its goal and OK
// or OVER, under the machine's load average.
//
//   saisie_bench_pages [--repeats R] [--dir FOLDER] [--sans-navigateur]
//                      [--genere N]
//
// --genere N generates the page of N questions once and stops (to time it
// alone, under a profiler, say).
//
// The browser is the one the page tests use (scripts/setup.sh installs it),
// driven by bench/pages_bench.js through the tests' node packages; without
// node or Chromium (or with --sans-navigateur) the browser lines are left
// out and said so.
#include "bench/tableau.h"
#include "platform/standardfolders.h"
#include "platform/tas.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/model/tcontrolpartypeitem.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tlstcontrolpartype.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvtexte.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <vector>

namespace {

using namespace Banc;

// The document of `nombre` questions on one page: closed questions shown
// as boxes, radios and lists, and numbers, one closed question of thirty
// read by a formula control of the number after it.
void Document(TLDVNode& doc, const QString& dossier, int nombre)
{
    // Added in one go, numbered once at the end, as a document read or
    // imported is.
    doc.SetQuickAddODV(true);
    for (int i = 0; i < nombre; ++i) {
        const int genre = i % 4;
        if (genre == 3) {
            auto q = CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Nombre %1").arg(i));
            q->SetMin(0);
            q->SetMax(1000);
            doc.AddObjetDV(std::move(q));
            continue;
        }
        auto q = CreateObjetDV<TDVQuali>(&doc, QStringLiteral("Question %1").arg(i));
        q->SetPresentation(genre == 2 ? TTypePresQuali::tqListe : TTypePresQuali::tqCocheNoPuceGauche);
        q->SetRepQuali(genre == 1   ? TTypeRepQuali::tqUneSeule
                       : genre == 2 ? TTypeRepQuali::tqlimite
                                    : TTypeRepQuali::tqIllimite);
        q->SetNbReponses(genre == 1 ? 1 : genre == 2 ? 2 : 4);
        const int reponses = genre == 1 ? 3 : 4;
        for (int k = 1; k <= reponses + 1; ++k)
            q->AddChild(CreateObjetDV<TDVReponse>(&doc, k <= reponses ? QStringLiteral("Réponse %1").arg(k)
                                                                      : QString()));
        doc.AddObjetDV(std::move(q));
    }
    doc.AddObjetDV(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Fin")));
    doc.SetQuickAddODV(false);
    doc.Maj();
    for (int i = 0; i < doc.Count(); ++i)
        if (auto* nombre = dynamic_cast<TDVQuanti*>(doc.GetObjetDV(i));
            nombre && nombre->NoVulQuestion() % 40 == 4) {
            TControlParTypeItem* c = nombre->Controles().Add();
            c->UseFormule = true;
            c->Formule = QStringLiteral("RANK(V%1;2)=1").arg(nombre->NoVulQuestion() - 3);
            c->Message = QStringLiteral("Deux en premier");
        }
    const QString fichier = dossier + QStringLiteral("/page%1.fge").arg(nombre);
    QFile f(fichier);
    f.open(QIODevice::WriteOnly);
    f.close();
    doc.SetFichier(fichier);
    doc.SetGenJavaExterieur(false);
    doc.SetJavaScript(true);
    doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
    doc.OptionDoc().MailTo = false;
    doc.OptionDoc().AdresseRetour = QStringLiteral("reponses");
}

// Each size's generation beside the one ten times smaller, in pairs.
void MesureGeneration(const QString& dossier, int repetitions)
{
    const int tailles[] = {200, 2000, 20000};
    std::vector<std::unique_ptr<TLDVNode>> docs;
    for (int n : tailles) {
        docs.push_back(std::make_unique<TLDVNode>());
        Document(*docs.back(), dossier, n);
    }
    auto genere = [&](size_t i) { return Secondes([&] { docs[i]->GenereHTML(-1, false); }); };
    std::vector<double> s200, s2000a, s2000b, s20000;
    // The largest takes long: fewer samples, paired all the same.
    for (int r = 0; r < repetitions; ++r) {
        s200.push_back(genere(0));
        s2000a.push_back(genere(1));
    }
    const int grandes = std::max(3, repetitions / 4);
    for (int r = 0; r < grandes; ++r) {
        s2000b.push_back(genere(1));
        s20000.push_back(genere(2));
    }
    std::fprintf(stderr, "  generation: %.3g s (200), %.3g s (2,000), %.3g s (20,000)\n", Mediane(s200),
                 Mediane(s2000a), Mediane(s20000));
    Tableau.push_back({QStringLiteral("page of 2,000 questions vs 200: generation"), s2000a, s200,
                       QStringLiteral("page"), 12});
    // Past a few thousand questions the page's text outgrows what the heap
    // has touched: the figure is given, without a goal.
    Tableau.push_back({QStringLiteral("page of 20,000 questions vs 2,000: generation"), s20000, s2000b,
                       QStringLiteral("page"), 0});
}

// The page without its scripts: what loading its HTML alone costs.
void PageSansScripts(const QString& source, const QString& cible)
{
    QFile f(source);
    f.open(QIODevice::ReadOnly);
    QString html = QString::fromUtf8(f.readAll());
    static const QRegularExpression script(QStringLiteral("<script\\b.*?</script>"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    html.remove(script);
    html.replace(QRegularExpression(QStringLiteral(" on[a-zA-Z]+=\"[^\"]*\"")), QString());
    QFile g(cible);
    g.open(QIODevice::WriteOnly);
    g.write(html.toUtf8());
}

// The browser lines, measured by bench/pages_bench.js.
void MesureNavigateur(const QString& dossier, int repetitions)
{
    const QString harnais = QStringLiteral(SAISIE_SOURCE_DIR) + QStringLiteral("/tests/pages");
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty() ||
        !QFileInfo::exists(harnais + QStringLiteral("/node_modules/chrome-remote-interface"))) {
        std::printf("browser lines left out: node, chromium or the page tests' node packages missing\n");
        return;
    }
    TLDVNode doc;
    Document(doc, dossier, 2000);
    doc.GenereHTML(-1, false);
    PageSansScripts(dossier + QStringLiteral("/page2000.HTM"), dossier + QStringLiteral("/nue2000.htm"));
    QProcess node;
    node.setWorkingDirectory(harnais);
    node.start(QStringLiteral("node"),
               {QStringLiteral(SAISIE_SOURCE_DIR) + QStringLiteral("/bench/pages_bench.js"), dossier,
                QStringLiteral("page2000.HTM"), QStringLiteral("nue2000.htm"), QString::number(repetitions)});
    if (!node.waitForFinished(30 * 60 * 1000) || node.exitCode() != 0) {
        std::printf("browser lines left out: %s\n", node.readAllStandardError().constData());
        return;
    }
    const QJsonObject o = QJsonDocument::fromJson(node.readAllStandardOutput()).object();
    auto liste = [&o](const char* cle) {
        std::vector<double> v;
        for (const QJsonValue& x : o.value(QLatin1String(cle)).toArray())
            v.push_back(x.toDouble() / 1000.0);
        return v;
    };
    Tableau.push_back({QStringLiteral("page of 2,000 questions vs its HTML alone: load"), liste("chargement"),
                       liste("chargementNu"), QStringLiteral("page"), 0});
    Tableau.push_back({QStringLiteral("click round trip vs without the document's listeners"), liste("clic"),
                       liste("clicSansEcoute"), QStringLiteral("click"), 1.2});
}

} // namespace

int main(int argc, char** argv)
{
    // The heap as the program prepares it, first thing.
    PrepareTas();
    QCoreApplication app(argc, argv);
    int repetitions = 20;
    QString dossierParent = QDir::tempPath();
    bool navigateur = true;
    int seule = 0;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--repeats") && i + 1 < args.size())
            repetitions = args[++i].toInt();
        else if (args[i] == QStringLiteral("--dir") && i + 1 < args.size())
            dossierParent = args[++i];
        else if (args[i] == QStringLiteral("--sans-navigateur"))
            navigateur = false;
        else if (args[i] == QStringLiteral("--genere") && i + 1 < args.size())
            seule = args[++i].toInt();
    }
    QTemporaryDir dossier(dossierParent + QStringLiteral("/saisie_bench_pages_XXXXXX"));
    if (!dossier.isValid())
        qFatal("no temporary folder");
    RegistreClassesQuestionsDV();
    EnregistreEmetteursPages();
    StandardFolders::SetRoot(dossier.filePath(QStringLiteral("systeme")));
    if (seule > 0) {
        TLDVNode doc;
        const double document = Secondes([&] { Document(doc, dossier.path(), seule); });
        std::printf("%d questions: document %.3f s, page %.3f s\n", seule, document,
                    Secondes([&] { doc.GenereHTML(-1, false); }));
        return 0;
    }
    MesureGeneration(dossier.path(), repetitions);
    if (navigateur)
        MesureNavigateur(dossier.path(), repetitions);
    Imprime("path", "unit: a page generated or loaded, a click");
    return 0;
}
