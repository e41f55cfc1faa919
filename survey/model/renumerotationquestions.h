#pragma once
// The question numbers one edit of the document changed. A reference names a
// question, not a place: an insertion, a move or a change of an element's
// kind gives each question that stays its new number, and a number whose
// question left names nothing (0) after the edit. A sub-questionnaire block
// numbers its questions apart, from its key variable (1): a number is read in
// the block it counts in, named by the block's start element (null for the
// main questionnaire).
#include <QHash>
#include <QtGlobal>

#include <map>
#include <set>
#include <utility>

class TObjetDV;

class TRenumerotationQuestions
{
public:
    // Number `Avant` of the block named, before the edit, the question
    // numbered `Apres` there after it (0: that question left the block).
    void Ajoute(const TObjetDV* Bloc, qint32 Avant, qint32 Apres);

    // What `Numero` named before the edit, numbered after it; a number that
    // named no question (0, below, or past them) stays as it is.
    qint32 Numero(const TObjetDV* Bloc, qint32 Numero) const;
    // Whether `Numero` named a question that left.
    bool Quittee(const TObjetDV* Bloc, qint32 Numero) const;
    // For a question that left: the number after the edit of the first
    // question after it that stayed; 0 when none did.
    qint32 Suivante(const TObjetDV* Bloc, qint32 Numero) const;
    // Whether `Apres` numbers, after the edit, a question no number of the
    // block named before it (one the edit brought in).
    bool Nouveau(const TObjetDV* Bloc, qint32 Apres) const;
    // Nothing moved and nothing left.
    bool Identite() const;

    // The numbers of questions that left that `Numero` was asked for, by
    // block: what still named them.
    const std::set<std::pair<const TObjetDV*, qint32>>& QuitteesNommees() const { return FQuitteesNommees; }
    void OublieQuitteesNommees() { FQuitteesNommees.clear(); }

    // What the document holds in the numbering of the classic questionnaire
    // it goes with (rotations, quotas, the list a text question looks up,
    // the side files of its questions, and the references an older document
    // kept as that questionnaire counted them): no edit of the document
    // changes that numbering, so they stay; without such a questionnaire
    // they count as the document does, and follow the edit.
    bool QuestionnaireTenu = false;

private:
    QHash<const TObjetDV*, std::map<qint32, qint32>> FNiveaux;
    mutable std::set<std::pair<const TObjetDV*, qint32>> FQuitteesNommees;
};
