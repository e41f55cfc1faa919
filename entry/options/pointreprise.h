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
class TPointReprise
{
public:
    enum class TSource { Aucune, Document, Pre };

    // `Options`: the document's data-entry options, null when the document
    // holds none of that class; `FichierDocument`: the document's file,
    // empty when the document was not read from one (its options then
    // carry no point of their own); `FichierDonnees`: the study's data file.
    void Lit(const TOptionDocVultar* Options, const QString& FichierDocument, const QString& FichierDonnees);
    // The document file the point was read from, empty for none.
    const QString& FichierDocument() const { return FFichierDocument; }
    // The respondent (1-based) and question to resume at, -1 for none.
    qint32 Individu() const { return FIndividu; }
    qint32 Question() const { return FQuestion; }
    TSource Source() const { return FSource; }

    // Clears the point where it was read; nothing when none was. A file
    // that cannot be written keeps it (the resume is offered again, nothing
    // is lost); false then.
    bool Efface();
    // Entry interrupted at question `Question` of respondent `Individu`:
    // the point goes to the ".pre" file, the document's cleared first so
    // that it no longer stands before it. False when the document keeps a
    // point (read now, or one that could not be cleared before): the next
    // opening takes that one.
    bool Ecrit(qint32 Question, qint32 Individu);

    // The document's point written as -1 in file `FichierDocument`, every
    // other byte of the file as it was; false when it could not be (the
    // file is then left as it is).
    static bool EffaceDocument(const QString& FichierDocument);
    // The ".pre" keys of data file `FichierDonnees` set to the point; a
    // file that already says so is not saved again. Failures are ignored.
    static void EcritPre(const QString& FichierDonnees, qint32 Question, qint32 Individu);

private:
    TSource FSource = TSource::Aucune;
    qint32 FIndividu = -1;
    qint32 FQuestion = -1;
    QString FFichierDocument;
    QString FFichierDonnees;
    // The document's point could not be cleared: it is still there.
    bool FDocumentGarde = false;
};
