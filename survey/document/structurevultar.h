#pragma once
// What a study holding respondents cannot lose when its classic questions
// are made again from the document: the record (kind, cell width, number of
// answers, width of the codes of each question) and what the stored answers
// are read with (labels, help lines, lengths, identifiers).
#include <QString>

class IQuestionOwner;
class TVultarQuestion;

namespace StructureVultar {

// The first difference of `apres` from `avant` that changes the record,
// each width taken as the questionnaire `contexteAvant` (`contexteApres`)
// would give it; empty when the record is the same.
QString EcartEnregistrement(TVultarQuestion& avant, IQuestionOwner* contexteAvant, TVultarQuestion& apres,
                            IQuestionOwner* contexteApres);

// The first difference in what the stored answers are read with, or a text
// the document would not keep as it is (blanks at either end); empty when
// there is none.
QString EcartContenu(TVultarQuestion& avant, TVultarQuestion& apres);

} // namespace StructureVultar
