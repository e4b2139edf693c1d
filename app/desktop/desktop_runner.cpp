/*
 * Runs one stack-held session, whose destructor cleans up before the caller resumes.
 */
#include "app/desktop/desktop_runner.h"

#include "app/desktop/desktop_session.h"

namespace mordane
{

int RunDesktop(Engine& engine, Console& console, AppContext& app)
{
    DesktopSession session(engine, console, app);
    return session.Run();
}

} // namespace mordane
