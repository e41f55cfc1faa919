#pragma once
// The page's global variables and the form-action functions of the page
// script.
class TStringList;

// "var " and each collected global, in order.
void GenJvsVariablesGlobales(const TStringList& Globales, TStringList& Script);
