#include <cstdio>

int main()
{
    std::printf("zelk version 2.3.1.26620 %s\n", __DATE__);
    return 0;
}
