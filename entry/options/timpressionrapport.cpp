/*
 * Builds an HTML report on one respondent from the texts attached to the questions and saves it
 * beside the data file. CreeRapportHTML settles the respondent's number and the file name, then
 * has LignesRapport assemble the page: head, Sections, Conclusions. Answers are read from the
 * question objects as they stand at the call, and texts tied to a level are filtered by Passe.
 * OuvrirRapportHTML opens the name CreeRapportHTML left in fLeFichierHTML, so it comes after it.
 */
#include "entry/options/timpressionrapport.h"

#include "base/fileoperations.h"
#include "base/textfunctions.h"
#include "entry/options/tvultardekrapport.h"
#include "platform/ansicodec.h"
#include "platform/fichiercompagnon.h"
#include "platform/shellopen.h"
#include "platform/winpath.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"

#include <algorithm>
#include <QCryptographicHash>
#include <vector>

namespace {

bool RapportBlanc(const QString& s)
{
    return s.trimmed().isEmpty();
}

} // namespace

// Makes one text ready for the page. With `diese` the first "#" gives way to the answer, and
// IncludeQnNo puts the number in front: "Age : #" on question 3 answered 42 gives "3. Age : 42".
// Without `echappe` the text goes in as it is, so markup in it takes effect; the answer is escaped
// in either case.
QString TImpressionRapport::Prepare(const QString& texte, qint32 q, TVultarQuestion* Q, bool diese,
                                    bool echappe) const
{
    // Escaped before the answer goes in: escaping afterwards would turn the answer's "&lt;" into
    // "&amp;lt;".
    QString s = echappe ? texte.toHtmlEscaped() : texte;
    if (diese) {
        const qsizetype i = s.indexOf(QLatin1Char('#'));
        if (i >= 0)
            s.replace(i, 1, Q->GetAsString().toHtmlEscaped());
    }
    if (IncludeQnNo)
        s = QString::number(q) + QStringLiteral(". ") + s;
    return s;
}

namespace {

// The name part of a report, short enough for the file system: a name is
// at most 255 bytes on disk, and the save goes through a temporary name a
// few characters longer. A long part keeps its beginning and ends with a
// digest of the whole, so that two answers sharing that beginning still
// give two reports.
QString NomRapportCourt(const QString& partie)
{
    // Counted in UTF-8 bytes, not characters: an accented letter takes two.
    constexpr qsizetype kOctetsMax = 190;
    if (partie.toUtf8().size() <= kOctetsMax)
        return partie;
    // Twelve hexadecimal digits and the underscore leave 190 - 13 = 177 bytes for the beginning.
    const QString empreinte =
        QString::fromLatin1(QCryptographicHash::hash(partie.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
    QString debut = partie;
    // A character outside the basic plane is two QChars and is removed whole, as half a pair would
    // not encode.
    while (!debut.isEmpty() && debut.toUtf8().size() + 1 + empreinte.size() > kOctetsMax)
        debut.chop(debut.size() > 1 && debut.at(debut.size() - 1).isLowSurrogate() ? 2 : 1);
    return debut + QLatin1Char('_') + empreinte;
}

} // namespace

void TImpressionRapport::CreeRapportHTML(qint32 Ind)
{
    // -1 stands for the respondent at hand: the current one when its number is positive, otherwise
    // the last one stored.
    if (Ind == -1)
        Ind = Saisie->Individu() > 0 ? Saisie->Individu() : Saisie->NbIndividus();
    Individu = Ind;
    TvultarParam& param = *Saisie->Param();
    const QString donnees = Saisie->NomComplet();
    TVultarQuestion* premiere = param.GetQuestion(1);
    const QString reponse = premiere != nullptr ? premiere->GetAsString() : QString();
    // The first question's answer may hold characters a file name cannot. The folder is added
    // afterwards, so its separators are not replaced.
    const QString partie = RemplaceCaracteresInterdits(ExtractFileName(donnees) + reponse, QLatin1Char('_'));
    fLeFichierHTML = ExtractFilePath(donnees) + NomRapportCourt(partie) + QStringLiteral(".htm");

    QByteArray octets;
    for (const QString& ligne : LignesRapport())
        octets += ToAnsi(ligne) + "\r\n";
    // Named after the data file, beside it: written under that name only.
    QString raison;
    // A failed write raises, with fLeFichierHTML already holding the new name.
    if (!RemplaceCompagnon(fLeFichierHTML, octets, &raison))
        throw EInOutError(QStringLiteral("Erreur d'E/S : %1").arg(raison));
}

void TImpressionRapport::OuvrirRapportHTML()
{
    ShellOpen::Open(fLeFichierHTML, QString());
}

QStringList TImpressionRapport::LignesRapport()
{
    QStringList page{
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>"),
        QStringLiteral("Individu %1").arg(Individu),
        QStringLiteral("</title>"),
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"),
        QStringLiteral("<style type=\"text/css\">"),
        QStringLiteral("<!--"),
        QStringLiteral(
            ".TitreTheme {  font-family: \"Times New Roman\", Times, serif; font-size: 14pt; "
            "font-weight: bold; text-align: left; border-bottom: 2px black solid; padding-top: 18pt}"),
        QStringLiteral(".TitreConstat {  font-family: \"Times New Roman\", Times, serif; font-size: 12pt; "
                       "text-align: left; padding-bottom: 12pt; font-weight: bold}"),
        QStringLiteral(".Constat {  font-family: \"Times New Roman\", Times, serif; font-size: 11pt; "
                       "text-align: justify; text-indent: 10px; padding-bottom: 10px}"),
        QStringLiteral(".TitreObservation { font-family: \"Times New Roman\", Times, serif; font-size: 12pt; "
                       "text-align: left; padding-bottom: 6pt; font-weight: bold }"),
        QStringLiteral(".Observation { font-family: \"Times New Roman\", Times, serif; font-size: 11pt; "
                       "text-align: justify; text-indent: 10px; padding-bottom: 10px ; font-style: italic; "
                       "font-weight: bold}"),
        QStringLiteral(".TitreConclusion { font-family: \"Times New Roman\", Times, serif; font-size: 12pt; "
                       "text-align: left; padding-bottom: 6pt; font-weight: bold }"),
        QStringLiteral(".Conclusion { font-family: \"Times New Roman\", Times, serif; font-size: 11pt; "
                       "text-align: left; text-indent: 25px; padding-bottom: 12pt; padding-top: 6pt}"),
        QStringLiteral("-->"),
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
    };
    // Constat, Observation and Conclusion decide what these two add; the page's frame is the same
    // whatever they are.
    Sections(page);
    Conclusions(page);
    page << QStringLiteral("</body>") << QStringLiteral("</html>");
    return page;
}

void TImpressionRapport::Sections(QStringList& page)
{
    // When the conclusion alone is asked for, the theme titles are left out along with the
    // sections.
    if (Conclusion && !Constat && !Observation)
        return;
    TvultarParam& param = *Saisie->Param();
    const qint32 n = param.NBChamps();

    // Section starts (1-based) and their last questions.
    std::vector<std::pair<qint32, qint32>> sections;
    // A section starts at a TypeTheme of 1 and takes in the zeros that follow. With 1, 0, 0, 2, 1
    // the sections are questions 1 to 3 and 5 to 5; question 4, like a question before the first
    // 1, belongs to none.
    for (qint32 q = 1; q <= n; ++q) {
        if (param.GetQuestion(q)->TypeTheme != 1)
            continue;
        qint32 fin = q;
        while (fin < n && param.GetQuestion(fin + 1)->TypeTheme == 0)
            ++fin;
        sections.emplace_back(q, fin);
    }
    // Without a single section start, each question becomes its own section, so the questions are
    // still reported.
    if (sections.empty())
        for (qint32 q = 1; q <= n; ++q)
            sections.emplace_back(q, q);

    for (const auto& [debut, fin] : sections) {
        // Gathered over the whole section, so that its observations come after all its constats
        // and each heading appears once.
        QStringList constats, observations;
        for (qint32 q = debut; q <= fin; ++q) {
            TVultarQuestion* Q = param.GetQuestion(q);
            // Written as soon as its question is reached, hence ahead of the section's gathered
            // texts even when the question is not the first.
            if (Q->gettheme().Count() > 0) {
                QString theme;
                for (qint32 i = 0; i < Q->gettheme().Count(); ++i)
                    theme += Q->gettheme().Strings(i) + QStringLiteral("\r\n");
                page << QStringLiteral("<P class=TitreTheme>") + theme + QStringLiteral("</P>");
            }
            if (Q->Repondu) {
                // For an answered question, Dek1 is the constat and Dek2 the observation, both
                // subject to the level Dekn1.
                if (!RapportBlanc(Q->Dek1) && Passe(Q->Dekn1))
                    constats << Prepare(Q->Dek1, q, Q, true, false);
                if (!RapportBlanc(Q->Dek2) && Passe(Q->Dekn1))
                    observations << Prepare(Q->Dek2, q, Q, true, false);
                if (auto* quali =
                        Q->TypeQuestion == TypeQ::Quali ? dynamic_cast<TvultarQuali*>(Q) : nullptr) {
                    // Each code given adds the texts of its own entry, in the order of `rep`.
                    // Codes count from 1 and dekDiv from 0; a code without an entry is passed
                    // over.
                    for (qint32 k = 0; k < quali->LeNbRep; ++k) {
                        const qint32 c = quali->rep[size_t(k)];
                        if (c < 1 || c > qint32(Q->dekDiv.size()))
                            continue;
                        const TDekdiv& d = Q->dekDiv[size_t(c - 1)];
                        if (!Passe(d.FNiveau))
                            continue;
                        if (!RapportBlanc(d.FConstat))
                            constats << Prepare(d.FConstat, q, Q, false, false);
                        if (!RapportBlanc(d.FObservation))
                            observations << Prepare(d.FObservation, q, Q, false, false);
                    }
                }
            } else if (Passe(Q->Dekn2)) {
                // The unanswered question has its own pair, Dek3 and Dek4, under the level Dekn2.
                if (!RapportBlanc(Q->Dek3))
                    constats << Prepare(Q->Dek3, q, Q, true, false);
                if (!RapportBlanc(Q->Dek4))
                    observations << Prepare(Q->Dek4, q, Q, true, false);
            }
            if (LesRapports != nullptr) {
                // Added whether or not the question is answered, after its other texts. These are
                // escaped, unlike the questionnaire's texts above, so markup in them shows as
                // characters.
                if (const TDekdiv* d = LesRapports->Dek(q)) {
                    if (!RapportBlanc(d->FConstat) && Passe(d->FNiveau))
                        constats << Prepare(d->FConstat, q, Q, false, true);
                    if (!RapportBlanc(d->FObservation) && Passe(d->FNiveau))
                        observations << Prepare(d->FObservation, q, Q, true, true);
                }
            }
        }
        // The switches act only here, on lists already gathered; an empty list gets no heading.
        if (!constats.isEmpty() && Constat) {
            page << QStringLiteral("<P class=TitreConstat>Constat</P>");
            for (const QString& t : constats)
                page << QStringLiteral("<P class=Constat>") + t + QStringLiteral("</P>");
        }
        if (!observations.isEmpty() && Observation) {
            page << QStringLiteral("<P class=TitreObservation>Observation</P>");
            for (const QString& t : observations)
                page << QStringLiteral("<P class=Observation>") + t + QStringLiteral("</P>");
        }
    }
}

// Gathers the observations of all questions again, without regard to sections, and orders them by
// level.
void TImpressionRapport::Conclusions(QStringList& page)
{
    TvultarParam& param = *Saisie->Param();
    struct Texte
    {
        QString texte;
        double cle;
    };
    std::vector<Texte> textes;
    const qint32 n = param.NBChamps();
    for (qint32 r = 1; r <= n; ++r) {
        TVultarQuestion* Q = param.GetQuestion(r);
        const auto ajoute = [&](const QString& t, qint32 niveau) {
            // The key sorts by level, then by question: level 2 gives 2.0015 for question 15 and
            // 2.002 for question 20, both before level 3. This holds while question numbers stay
            // below 10000, where the fraction would reach the next level.
            textes.push_back({Prepare(t, r, Q, true, false), niveau + r * 0.0001});
        };
        if (Q->Repondu) {
            const bool dek2 = !RapportBlanc(Q->Dek2) && Passe(Q->Dekn1);
            if (dek2)
                ajoute(Q->Dek2, Q->Dekn1);
            const qint32 v = Q->GetAsInteger();
            // The answer serves as a code from 1 into dekDiv; a value outside it adds no text.
            if (v >= 1 && v <= qint32(Q->dekDiv.size())) {
                // The entry's observation is dropped when the question has a Dek2 and both carry
                // the same level: with Dekn1 and FNiveau at 2, Dek2 alone is kept. With different
                // levels both may appear, each at its place.
                const TDekdiv& d = Q->dekDiv[size_t(v - 1)];
                if (!RapportBlanc(d.FObservation) && Passe(d.FNiveau) &&
                    !(d.FNiveau == Q->Dekn1 && !RapportBlanc(Q->Dek2)))
                    ajoute(d.FObservation, d.FNiveau);
            }
        } else if (!RapportBlanc(Q->Dek4) && Passe(Q->Dekn2)) {
            ajoute(Q->Dek4, Q->Dekn2);
        }
    }
    // Tested before the heading is written, so a conclusion without texts leaves no bare title.
    if (textes.empty() || !Conclusion)
        return;
    page << QStringLiteral("<P class=TitreConclusion>Conclusion</P>");
    std::stable_sort(textes.begin(), textes.end(),
                     [](const Texte& a, const Texte& b) { return a.cle < b.cle; });
    // "|" separates paragraphs within a text, and empty pieces vanish. Prepare has already run, so
    // a question number stands on the first piece only: "3. A|B" gives "3. A" and "B".
    for (const Texte& t : textes)
        for (const QString& morceau : t.texte.split(QLatin1Char('|')))
            if (!morceau.isEmpty())
                page << QStringLiteral("<P class=Conclusion>") + morceau + QStringLiteral("</P>");
    page << QStringLiteral("</P>");
}
