#pragma once

class TSuiteTexte;
class TVultarQuestion;

// Gives `suite` the pieces whose joining is `question.GetAsString()`: a
// number's text is written in place rather than made, the other kinds give
// their text whole. For a reader of every answer of a record at each
// respondent.
void TexteReponseEnMorceaux(TVultarQuestion& question, TSuiteTexte& suite);
