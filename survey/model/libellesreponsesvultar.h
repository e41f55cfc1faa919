#pragma once
// How a closed question's answer labels go into its classic question. The
// element writes them so, and whoever asks whether a classic question and an
// element hold the same labels reads both through this routine rather than
// comparing the texts as they stand: a label held twice, or two labels
// differing only by case, are written apart.
#include <QStringList>

// A classic closed question takes at most this many labels, each of at most
// this many characters.
inline constexpr int MaxReponsesVultar = 250;
inline constexpr int MaxLibelleReponseVultar = 254;

// The labels written for these answer texts, in order: the first
// `MaxReponsesVultar`, each cut to `MaxLibelleReponseVultar` characters; a
// text equal, without regard to case, to one written before it as it is
// takes "R", its 1-based position and a blank before it ("R3 Oui").
QStringList LibellesReponsesVultar(const QStringList& Textes);

// The label each answer shows on an entry screen that reads a closed
// question's labels from the document (`Document`, as the document's
// question gives them) beside the questionnaire's (`Propres`): where the
// document's label is the questionnaire's own as the document writes it,
// the questionnaire's ("Oui", not "R3 Oui"), so that every screen shows a
// label held twice alike; otherwise (the document's own text, another
// language) the document's. Labels past the document's are the
// questionnaire's.
QStringList LibellesAffichesVultar(const QStringList& Propres, const QStringList& Document);
