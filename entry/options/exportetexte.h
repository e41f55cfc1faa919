#pragma once
// Text export of a study's data file: one line per respondent, one column per
// question (or per answer of a closed question), written in the ANSI code
// page with CR LF line ends. Widget-free so that the main window, its
// closing and the tests share one writer.
#include <QString>

class TvultarParam;
class TvultarSaisie;

// The export file name from its template: "{@CheminEtude}" (the data file's
// folder with its final separator), "{@NomEtude}" (its name without folder
// or extension) and "{@Date}" (today in the short date format, "/" made
// "_") are replaced without regard to case; each "{@Quest=q;n}" (case
// kept) becomes the answer to screen q of respondent n (n <= 0: the last
// one), "/", "¤" and tabs made "_". A malformed marker stays, and so do the
// markers after it. The answers are read through a reading of the data
// file of its own: `Saisie`'s questionnaire (the respondent being entered)
// and current respondent are left as they are; `Param`, that questionnaire,
// is kept for the callers. The data file's open state is put back.
QString TraduitNomFichierExport(const QString& Modele, TvultarSaisie& Saisie, TvultarParam& Param);

// "#" followed by decimal digits becomes the character of that code ("#9"
// a tab, "#59" a semicolon), left to right; the first "#" without a digit
// stays and ends the translation. Raises EConvertError for a code too long
// for an integer.
QString TraduitCodesCaracteres(const QString& Texte);

// Writes every respondent of the data file `FichierDonnees` (read through a
// questionnaire and data file of its own) to `FichierSortie`. Returns 0 when
// written, -1 when the output folder is missing and cannot be made (nothing
// written). A failed write raises EInOutError and leaves any previous file
// as it was. `Libelles`: labels rather than codes; `UneColParQuestion`: a
// closed question of several answers writes one value instead of one per
// answer; `SlashMultiple`: several labels as "/ a / b /" rather than joined
// by "¤". The date bounds are kept for callers that pass them; the export
// does not filter on them.
qint32 ExporteTexte(const QString& FichierSortie, const QString& Delimiteur, const QString& Separateur,
                    bool AvecTitres, bool Libelles, const QString& FichierDonnees, const QString& DateDebut,
                    const QString& DateFin, bool UneColParQuestion, bool SlashMultiple);
