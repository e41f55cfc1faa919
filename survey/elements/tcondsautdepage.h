#pragma once
// The jump conditions of older documents: one text line per condition with
// its consequence, fields separated by ";", each line possibly carrying the
// translations of its message or its redirection target. Such lists are
// read and converted into condition groups; they are never written.
#include "base/tobjlangue.h"
#include "survey/elements/tdvscondsautdepageitem.h"
#include "survey/elements/tparamenquete.h"

#include <memory>
#include <QList>
#include <QString>
#include <vector>

class TStream;

class TCondSautDePage
{
public:
    struct Ligne
    {
        QString Texte;
        std::unique_ptr<TObjLangue> Traductions;
        std::unique_ptr<TParamEnquete> Redirection;
    };

    // The fields of one line.
    struct Champs
    {
        bool IsQuota = false;
        bool IsQuotaAtteint = true;
        qint32 NumSource = 0;
        TTypeQuestSautDePage TypeQuestion = TTypeQuestSautDePage::tqInconnu;
        qint32 Page = -2; // -2: no page
        bool IsMessage = false;
        QString Message;
        bool IsRedirection = false;
        bool NonRepondu = false;
        quint8 Operateur = 0;
        QStringList Reponses;
    };

    int Count() const { return static_cast<int>(FLignes.size()); }
    const Ligne& GetLigne(int i) const { return FLignes[static_cast<size_t>(i)]; }
    void Add(const QString& Texte) { FLignes.push_back({Texte, nullptr, nullptr}); }
    void Clear() { FLignes.clear(); }
    // The fields of line i; false when a field is missing or an answer is
    // not a number.
    bool Analyse(int i, Champs& Resultat) const;

    // The list record: Int32 length, then 0, the lines with their
    // translations and the redirection targets.
    void LoadFromStream(TStream& Flx);
    // The bare form of the oldest page breaks: Int32 count and the lines.
    void LoadLignes(TStream& Flx);

private:
    std::vector<Ligne> FLignes;
};
