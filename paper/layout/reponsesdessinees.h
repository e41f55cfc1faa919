#pragma once
// What a table of questions was drawn for, kept with its drawing: the texts
// its headers print and, question by question, the answers its cells stand
// for. A box is read as the answer its cell was drawn for; the reader files
// and the print are refused once the table's questions no longer hold that
// answer there.
#include <QList>
#include <QString>
#include <QStringList>

class TStream;

struct TReponsesDessinees
{
    struct Question
    {
        // A closed question: its cells stand for its answers. Any other row
        // (an open or numeric question, an inserted text) has none.
        bool Fermee = false;
        // The labels of the answers its cells were drawn for: the k-th (from
        // 0) is coded k + 1. Its cells past the last stood without a box.
        QStringList Libelles;
        bool operator==(const Question&) const = default;
    };

    // Kept when the drawing was built. False for a drawing read from a
    // record stored before drawings kept it: its answer headers are then
    // known by the texts it prints, and nothing else.
    bool Complet = false;
    // The drawing shows its questions as columns, its answers as rows.
    bool QuestionsEnColonnes = false;
    // The texts the question headers print, question by question (an
    // inserted text's behind "¤¤¤"), and the answer headers, answer by
    // answer.
    QStringList EntetesQuestions;
    QStringList EntetesReponses;
    QList<Question> Questions;

    bool operator==(const TReponsesDessinees&) const = default;
};

// Two labels name the same answer for whoever reads the sheet: blanks
// around them and the case of their letters aside.
bool MemeLibelleOMR(const QString& A, const QString& B);

// The block a table's record ends with: its own length, then the fields
// above; only a complete description is written. Reading gives an
// incomplete one when no block follows (an older record) and raises
// EReadError when the block is damaged (bytes too few to hold its own
// length included); a longer block's tail, written by a newer program, is
// skipped.
void EcritReponsesDessinees(TStream& S, const TReponsesDessinees& R);
TReponsesDessinees LitReponsesDessinees(TStream& S);

// The same description as init strings, after a table's other strings:
// the orientation flag, each header list (a count, then the texts), the
// questions (a count, then for each its answer count, -1 for a row that is
// not a closed question, then the labels). A list that ends before the
// description does, or holds a count that is not one, gives an incomplete
// description.
void AjouteChainesReponsesDessinees(QStringList& Chaines, const TReponsesDessinees& R);
TReponsesDessinees LitChainesReponsesDessinees(const QStringList& Chaines, qsizetype Debut);
