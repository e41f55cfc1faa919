#pragma once
// Checks of generated fragments by outside tools (installed by
// scripts/setup.sh): scripts by `node --check`, XML files by
// `xmllint --noout`, whole pages by the harness of tests/pages (their
// scripts compiled, run in jsdom, read by `tidy`, loaded in Chromium). A test skips itself when the tool is missing, except
// under CI (the CI variable set), where a missing tool is a failure.
#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The tool's output when it refused the input; empty when it accepted it.
inline QString LanceOutil(const QString& outil, const QStringList& arguments)
{
    QProcess process;
    process.start(outil, arguments);
    if (!process.waitForFinished(60000))
        return QStringLiteral("%1 did not finish").arg(outil);
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    const QString sortie =
        QString::fromUtf8(process.readAllStandardError() + process.readAllStandardOutput());
    return sortie.isEmpty() ? QStringLiteral("%1 failed").arg(outil) : sortie;
}

inline bool OutilPresent(const QString& outil)
{
    return !QStandardPaths::findExecutable(outil).isEmpty();
}

// Empty when `xmllint --noout` accepts the file.
inline QString ErreurXmllint(const QString& fichier)
{
    return LanceOutil(QStringLiteral("xmllint"), {QStringLiteral("--noout"), fichier});
}

#define SKIP_SANS_OUTIL(outil)                                                                               \
    if (!OutilPresent(QStringLiteral(outil))) {                                                              \
        if (qEnvironmentVariableIsSet("CI"))                                                                 \
            FAIL() << outil " is not installed (scripts/setup.sh installs it)";                              \
        GTEST_SKIP() << outil " is not installed (scripts/setup.sh installs it)";                            \
    }

// ---- pages ---------------------------------------------------------------

// The harness scripts and their node packages (scripts/setup.sh runs `npm ci`
// there); ctest gives the source folder.
inline QString DossierHarnaisPages()
{
    return qEnvironmentVariable("SAISIE_SOURCE_DIR") + QStringLiteral("/tests/pages");
}

struct TSortieOutil
{
    int code = -1;
    QString sortie;
    QString erreurs;
};

inline TSortieOutil LanceNodeHarnais(const QStringList& arguments, const QByteArray& entree = {})
{
    QProcess process;
    process.setWorkingDirectory(DossierHarnaisPages());
    process.start(QStringLiteral("node"), arguments);
    if (!process.waitForStarted(30000))
        return {-1, {}, QStringLiteral("node did not start")};
    process.write(entree);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        process.kill();
        return {-1, {}, QStringLiteral("node did not finish")};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// The harness's long-lived runner (tests/pages/service.js): one node process
// per test program, started at the first check and asked one JSON line at a
// time, so that node, jsdom and Chromium start once rather than once a check.
// It ends with the program: the end of its input closes the browser.
class TServiceHarnais
{
public:
    static TServiceHarnais& Instance()
    {
        static TServiceHarnais service;
        return service;
    }

    // The answer to one request; code -1 and the runner's error output when
    // it could not answer (it is started again for the next request).
    TSortieOutil Demande(const QJsonObject& requete, int delai = 120000)
    {
        if (!FProcess || FProcess->state() != QProcess::Running) {
            FProcess = std::make_unique<QProcess>();
            FProcess->setWorkingDirectory(DossierHarnaisPages());
            FProcess->start(QStringLiteral("node"), {DossierHarnaisPages() + QStringLiteral("/service.js")});
            if (!FProcess->waitForStarted(30000)) {
                FProcess.reset();
                return {-1, {}, QStringLiteral("node did not start")};
            }
        }
        FProcess->write(QJsonDocument(requete).toJson(QJsonDocument::Compact) + '\n');
        QElapsedTimer temps;
        temps.start();
        while (!FProcess->canReadLine()) {
            const qint64 reste = delai - temps.elapsed();
            if (FProcess->state() != QProcess::Running || reste <= 0 || !FProcess->waitForReadyRead(int(reste))) {
                if (FProcess->canReadLine())
                    break;
                const bool arrete = FProcess->state() != QProcess::Running;
                if (!arrete) {
                    FProcess->kill();
                    FProcess->waitForFinished(10000);
                }
                const QString erreurs = QString::fromUtf8(FProcess->readAllStandardError());
                FProcess.reset();
                return {-1, {}, (arrete ? QStringLiteral("node stopped: ") : QStringLiteral("node did not finish: ")) + erreurs};
            }
        }
        const QByteArray ligne = FProcess->readLine();
        return {0, QString::fromUtf8(ligne), QString::fromUtf8(FProcess->readAllStandardError())};
    }

    TServiceHarnais(const TServiceHarnais&) = delete;
    TServiceHarnais& operator=(const TServiceHarnais&) = delete;

    ~TServiceHarnais()
    {
        if (FProcess && FProcess->state() == QProcess::Running) {
            FProcess->closeWriteChannel();
            if (!FProcess->waitForFinished(30000))
                FProcess->kill();
        }
    }

private:
    TServiceHarnais() = default;

    std::unique_ptr<QProcess> FProcess;
};

// The answer object of the service to a request, or an empty object (and the
// reason in `erreurs`) when it gave none.
inline QJsonObject DemandeHarnais(const QJsonObject& requete, QString* erreurs = nullptr)
{
    const TSortieOutil r = TServiceHarnais::Instance().Demande(requete);
    if (erreurs)
        *erreurs = r.erreurs;
    return QJsonDocument::fromJson(r.sortie.toUtf8()).object();
}

// Empty when `node --check` accepts the script (compiled the same way, by the
// harness's runner).
inline QString ErreurNodeCheck(const QString& script)
{
    QString erreurs;
    const QJsonObject o = DemandeHarnais({{QStringLiteral("kind"), QStringLiteral("check")},
                                          {QStringLiteral("script"), script}},
                                         &erreurs);
    if (!o.contains(QStringLiteral("error")))
        return QStringLiteral("node runner failed: ") + erreurs;
    return o.value(QStringLiteral("error")).toString();
}

// Every inline SCRIPT block, external script and event attribute of the
// pages compiled; empty when all compile, else one line per fault naming the
// page, the block and the message.
inline QString ErreursScriptsPages(const QStringList& pages)
{
    QString erreurs;
    const QJsonObject o = DemandeHarnais({{QStringLiteral("kind"), QStringLiteral("scripts")},
                                          {QStringLiteral("pages"), QJsonArray::fromStringList(pages)}},
                                         &erreurs);
    if (!o.contains(QStringLiteral("faults")))
        return QStringLiteral("node runner failed: ") + erreurs;
    QString fautes;
    for (const auto& f : o.value(QStringLiteral("faults")).toArray())
        fautes += f.toString() + u'\n';
    return fautes;
}

// What a page did in jsdom: alert, confirm, submit and navigation records
// (JSON objects with a "type"), script errors, and the value of the
// expression run after load.
struct TResultatDom
{
    QJsonArray records;
    QStringList errors;
    QString result;
};

inline TResultatDom ExecuteDom(const QString& html, const QString& evaluation = {},
                               const QJsonArray& reponsesConfirm = {})
{
    QString erreurs;
    const QJsonObject o = DemandeHarnais({{QStringLiteral("kind"), QStringLiteral("dom")},
                                          {QStringLiteral("html"), html},
                                          {QStringLiteral("evaluate"), evaluation},
                                          {QStringLiteral("confirm"), reponsesConfirm}},
                                         &erreurs);
    TResultatDom res;
    if (!o.contains(QStringLiteral("records"))) {
        res.errors.append(QStringLiteral("jsdom runner failed: ") + o.value(QStringLiteral("fatal")).toString() + erreurs);
        return res;
    }
    res.records = o.value(QStringLiteral("records")).toArray();
    for (const auto& e : o.value(QStringLiteral("errors")).toArray())
        res.errors.append(e.toString());
    res.result = o.value(QStringLiteral("result")).toString();
    return res;
}

// The kinds of message `tidy -q -e` gives for a page (line and column left
// out) that the baseline file of tests/pages does not list (one kind a line,
// "#" lines are comments); empty when none.
inline QString ErreursTidy(const QString& page, const QString& baseline)
{
    QProcess process;
    process.start(QStringLiteral("tidy"), {QStringLiteral("-q"), QStringLiteral("-e"), page});
    if (!process.waitForFinished(60000))
        return QStringLiteral("tidy did not finish");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() > 2)
        return QStringLiteral("tidy failed");
    QSet<QString> connus;
    QFile f(DossierHarnaisPages() + u'/' + baseline);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text))
        for (const QString& l : QString::fromUtf8(f.readAll()).split(u'\n'))
            // "#" lines say why a kind is accepted.
            if (!l.trimmed().isEmpty() && !l.startsWith(u'#'))
                connus.insert(l.trimmed());
    QStringList nouveaux;
    for (const QString& l : QString::fromUtf8(process.readAllStandardError()).split(u'\n')) {
        // The closing advice lines repeat what the messages said.
        const qsizetype i = l.indexOf(QLatin1String(" - "));
        if (!l.startsWith(QLatin1String("line ")) || i < 0)
            continue;
        const QString genre = l.mid(i + 3).trimmed();
        if (!genre.startsWith(QLatin1String("Info:")) && !connus.contains(genre) &&
            !nouveaux.contains(genre))
            nouveaux.append(genre);
    }
    return nouveaux.join(u'\n');
}

// The pages of a folder loaded in Chromium through the harness's loopback
// server; empty when every page and its scripts loaded and none threw or
// wrote a console error, else the faults by page. `posts` receives the bodies the server was sent; `apres` runs in
// each page after its load.
inline QString ErreursChromium(const QString& dossier, const QStringList& pages, QJsonArray* posts = nullptr,
                               const QString& apres = {})
{
    QJsonObject requete{{QStringLiteral("kind"), QStringLiteral("chromium")},
                        {QStringLiteral("folder"), dossier},
                        {QStringLiteral("pages"), QJsonArray::fromStringList(pages)}};
    if (!apres.isEmpty())
        requete.insert(QStringLiteral("after"), apres);
    QString erreurs;
    const QJsonObject o = DemandeHarnais(requete, &erreurs);
    if (posts)
        *posts = o.value(QStringLiteral("posts")).toArray();
    if (o.contains(QStringLiteral("fatal")) || o.isEmpty())
        return QStringLiteral("chromium runner failed: ") + o.value(QStringLiteral("fatal")).toString() + erreurs;
    QStringList fautes;
    const QJsonArray resultats = o.value(QStringLiteral("pages")).toArray();
    for (const auto& p : resultats)
        for (const auto& e : p.toObject().value(QStringLiteral("errors")).toArray())
            fautes.append(p.toObject().value(QStringLiteral("page")).toString() + QStringLiteral(": ") + e.toString());
    // A page the runner never reported on, or a failure it gave no reason
    // for, must not read as a clean load.
    if (resultats.size() != pages.size())
        fautes.append(QStringLiteral("chromium runner reported %1 of %2 pages").arg(resultats.size()).arg(pages.size()));
    return fautes.join(u'\n');
}
