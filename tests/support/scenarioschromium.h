#pragma once
// What a respondent does on a generated page, played in headless Chromium by
// tests/pages/scenario.js: real mouse clicks and key presses, each dialog
// answered OK and recorded per step.
#include "support/outilsexternes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

struct TEtapeScenario
{
    QStringList dialogues; // messages of the dialogs the step opened, in order
    QJsonValue resultat;   // the value of an "eval" step
};

struct TScenarioChromium
{
    QList<TEtapeScenario> etapes;
    QStringList erreurs; // uncaught exceptions and steps that could not be played
    QJsonArray posts;    // bodies of the forms the page sent
};

// Steps: {"clic": css selector}, {"tape": text}, {"touche": "Tab"|"Enter"},
// {"eval": expression}, {"dialogues": "annule"|"ok"} (how the next dialogs are
// answered; OK until told otherwise), {"page": another page of the folder,
// opened once it has loaded}.
inline TScenarioChromium JoueScenarioChromium(const QString& dossier, const QString& page,
                                              const QJsonArray& etapes)
{
    const TSortieOutil r =
        LanceNodeHarnais({DossierHarnaisPages() + QStringLiteral("/scenario.js"), dossier, page},
                         QJsonDocument(etapes).toJson(QJsonDocument::Compact));
    TScenarioChromium s;
    const QJsonObject o = QJsonDocument::fromJson(r.sortie.toUtf8()).object();
    if (o.isEmpty()) {
        s.erreurs.append(QStringLiteral("scenario runner failed: ") + r.erreurs);
        return s;
    }
    for (const auto& e : o.value(QStringLiteral("steps")).toArray()) {
        TEtapeScenario etape;
        for (const auto& d : e.toObject().value(QStringLiteral("dialogs")).toArray())
            etape.dialogues.append(d.toObject().value(QStringLiteral("message")).toString());
        etape.resultat = e.toObject().value(QStringLiteral("result"));
        s.etapes.append(etape);
    }
    for (const auto& e : o.value(QStringLiteral("errors")).toArray())
        s.erreurs.append(e.toString());
    s.posts = o.value(QStringLiteral("posts")).toArray();
    return s;
}
