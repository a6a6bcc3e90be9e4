// VL-Translator: writes the gettext template of the GUI texts. Run it from
// build/bin; it reaches the repository through "../../".
#include "Translator.h"

#include <iostream>

int main()
{
    vl::translator::Translator(vl::translator::TranslatorOptions{}, std::cout).Run();
    return 0;
}
