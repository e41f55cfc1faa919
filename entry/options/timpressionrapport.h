#pragma once
#include <QString>
#include <QStringList>

class TVultarQuestion;
class TvultarDekRapport;
class TvultarSaisie;

// The findings report of one respondent as an HTML page beside the data
// file: per theme (or per question without themes) the findings and the
// observations the questionnaire defines for the answers given or not
// given, plus the operator's notes, kept between two priority levels, then
// a conclusion sorted by level and question. The questionnaire's own texts
// are written as defined (they may hold markup); answers and operator notes
// put into the page are escaped.
class TImpressionRapport
{
public:
    // The data file; its questionnaire holds the answers reported on.
    TvultarSaisie* Saisie = nullptr;
    // The operator's notes; none when null.
    TvultarDekRapport* LesRapports = nullptr;
    qint32 Individu = 0;
    bool Constat = true;
    bool Observation = true;
    bool Conclusion = true;
    // Every text prefixed with its question number and ". ".
    bool IncludeQnNo = false;
    // Levels kept: NivDep <= level <= NivArr.
    qint32 NivDep = 1;
    qint32 NivArr = 5;
    // Edited by the options dialog; the page does not use them.
    qint32 MargeH = 0;
    qint32 MargeV = 0;

    const QString& LeFichierHTML() const { return fLeFichierHTML; }
    // The page of respondent `Ind` (-1: the data file's current respondent,
    // else the last stored one), written over any page of the same name.
    // Raises EInOutError when the page cannot be written.
    void CreeRapportHTML(qint32 Ind);
    // Opens the last page in the desktop's browser; the outcome is ignored.
    void OuvrirRapportHTML();
    // The page's lines, built without writing anything.
    QStringList LignesRapport();

private:
    bool Passe(qint32 niveau) const { return NivDep <= niveau && niveau <= NivArr; }
    // A text ready for the page: the first "#" replaced by the answer when
    // asked, the question number put before it when asked.
    QString Prepare(const QString& texte, qint32 q, TVultarQuestion* Q, bool diese, bool echappe) const;
    void Sections(QStringList& page);
    void Conclusions(QStringList& page);

    QString fLeFichierHTML;
};
