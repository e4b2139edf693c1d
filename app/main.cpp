#include "app/application.h"
#include "app/options.h"

int main(int argc, char** argv)
{
    mordane::Options options;
    const int early = mordane::ParseCommandLine(argc, argv, options);
    if (early >= 0)
    {
        return early;
    }
    return mordane::RunApplication(options);
}
