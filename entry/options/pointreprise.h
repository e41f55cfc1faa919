#pragma once
#include <QString>

class TOptionDocVultar;

// Where a study's resume point comes from (the respondent whose entry was
// interrupted, and the question entry stopped at), and where it is cleared
// once that respondent is stored again or its resume is refused: the
// data-entry options of the study's document when they carry one, else the
// ".pre" file's keys "INDIV" and "QUESTREP" (section "SAI"). A point is
// cleared where it was read and nowhere else: a file whose point was never
// read is never written.
//
// The study's data files (one per interviewer) share its ".pre" file and
// its document: a point names the data file it was left for ("FICHREP"
// beside the ".pre" pair, `FichierRepris` beside the document's), and is
// read only when that file is opened. Every point this program leaves is
// kept under its data file's name in section "REPRISES", where older
// programs never write; two stations interrupting two respondents of one
// file leave two points there, offered in turn. The ".pre" pair holds the
// latest one for older programs, written in a form they read but never
// write: a pair they write, even the same one, names no file, and their
// point is asked about wherever it is read. A point an older program left
// is read for any file that has no point of its own, and the window asks
// before taking it up. The ".pre" file is read whole and written whole
// under the lock its writers take, so that an opening sees one state of
// it, whatever other stations write meanwhile.
class TPointReprise
{
public:
    enum class TSource { Aucune, Document, Pre };
    // What clearing a point came to: cleared (or none to clear); the
    // document kept it, but the ".pre" file notes it as dealt with, so that
    // it is not offered again; or it stays where it was and will be offered
    // again.
    enum class TEffacement { Efface, Note, Garde };

    // `Options`: the document's data-entry options, null when the document
    // holds none of that class; `FichierDocument`: the document's file,
    // empty when the document was not read from one (its options then
    // carry no point of their own); `FichierDonnees`: the data file opened.
    void Lit(const TOptionDocVultar* Options, const QString& FichierDocument, const QString& FichierDonnees);
    // The document file the point was read from, empty for none.
    const QString& FichierDocument() const { return FFichierDocument; }
    // The document kept its point after the last clearing or interruption
    // (it could be neither cleared nor noted).
    bool DocumentGarde() const { return FDocumentGarde; }
    // The respondent (1-based) and question to resume at, -1 for none.
    qint32 Individu() const { return FIndividu; }
    qint32 Question() const { return FQuestion; }
    TSource Source() const { return FSource; }
    // The point names the data file opened; false for a point that names
    // no data file (an older program's), or when there is none.
    bool NommeFichier() const { return FNomme; }
    // A point was read that names no data file.
    bool SansFichier() const { return FSource != TSource::Aucune && !FNomme; }

    // Another data file of the study is opened in the same window: the
    // point read stays for its own file (nothing here clears it), and a
    // later point is the new file's.
    void ChangeFichierDonnees(const QString& FichierDonnees);
    // Clears the point where it was read; nothing when none was.
    TEffacement Efface();
    // Entry interrupted at question `Question` of respondent `Individu`:
    // the point goes to the ".pre" file, named after the data file; the
    // document's is cleared first (or noted as dealt with) so that it no
    // longer stands before it. False when the document's point still
    // stands before it: the next opening takes that one.
    bool Ecrit(qint32 Question, qint32 Individu);
    // Why the last `Ecrit` could not keep its point in the ".pre" file
    // (the next opening will not offer it); empty when it did.
    const QString& ErreurPre() const { return FErreurPre; }
    // Why the ".pre" file was not read at the last `Lit`: its name is a
    // link, a pipe... (naming it); empty when it was read or absent.
    const QString& Refus() const { return FRefus; }

    // The document's point written as -1 in file `FichierDocument`, and the
    // data file it named cleared, every other byte of the file as it was;
    // false when it could not be (the file is then left as it is).
    static bool EffaceDocument(const QString& FichierDocument);
    // The point of respondent `Individu` of data file `FichierDonnees` kept
    // in its ".pre" file under that file's name (in place of that
    // respondent's earlier point, beside another respondent's), and written
    // as the latest one (the keys of section "SAI", named after that file).
    // A respondent of 0 or less writes nothing. A file that already says so
    // is not saved again. False when the file could not be written.
    // `GardeSansNom`: an older program's point (naming no file) found in
    // "SAI" was not taken up by this file; it stays there.
    // `Raison` receives why the file could not be written (naming it).
    static bool EcritPre(const QString& FichierDonnees, qint32 Question, qint32 Individu,
                         bool GardeSansNom = true, QString* Raison = nullptr);
    // The point of respondent `Individu` of data file `FichierDonnees`
    // cleared from its ".pre" file, wherever it is kept; the latest point
    // is cleared too when it is that point, or, when it names no data file
    // and `SansNom` is true (it was the one read), while it still holds
    // that respondent at `Question`. Every other point stays. False when
    // the file could not be written.
    static bool EffacePre(const QString& FichierDonnees, qint32 Individu, qint32 Question, bool SansNom);
    // The value naming data file `FichierDonnees` for the point of
    // respondent `Individu` at question `Question`, and the data file a
    // stored value names when the point is still that pair (empty when it
    // names none).
    static QString NommeFichierRepris(qint32 Individu, qint32 Question, const QString& FichierDonnees);
    static QString FichierReprisNomme(const QString& Valeur, qint32 Individu, qint32 Question);

private:
    // The document's point noted in the ".pre" file as dealt with; false
    // when it could not be.
    bool NoteDocument();

    TSource FSource = TSource::Aucune;
    qint32 FIndividu = -1;
    qint32 FQuestion = -1;
    bool FNomme = false;
    QString FFichierDocument;
    QString FFichierDonnees;
    // The document's point as read ("individu;question;fichier"), which the
    // ".pre" file notes when the document cannot be cleared.
    QString FDocumentLu;
    // The document's point could be neither cleared nor noted: it is still
    // there and stands before the ".pre" file.
    bool FDocumentGarde = false;
    QString FErreurPre;
    QString FRefus;
};
